#include "ascii_page.h"

#include <algorithm>
#include <cstring>

#include "diagnostics.h"
#include "output_buffer.h"
#include "piece_reader.h"

std::vector<page_slot> ascii_output(page_slots);
int ascii_n_lines = 0;

namespace {

constexpr const char *template_path = "./quorin.hex";

piece_reader template_reader;

}  // namespace

void ascii_init() {
  ascii_n_lines = 0;
  std::FILE *file = std::fopen(template_path, "r");
  if (file == nullptr) {
    fail_errno(template_path);
  }
  ascii_load(file, template_path);
  std::fclose(file);
}

void ascii_load(std::FILE *file, const char *name) {
  ascii_output.assign(page_slots, page_slot{});
  ascii_n_lines = 0;
  template_reader.file = file;
  template_reader.name = name;
  template_reader.pos = 0;
  template_reader.len = 0;
  line_buffer piece;
  while (std::size_t n = next_piece(template_reader, piece)) {
    auto slot = static_cast<std::size_t>(ascii_n_lines);
    if (slot == ascii_output.size()) {
      ascii_output.emplace_back();
    }
    std::memcpy(ascii_output[slot].data(), piece.data(), n);
    ++ascii_n_lines;
  }
}

std::string_view ascii_slot_text(int i) {
  const page_slot &slot = ascii_output[static_cast<std::size_t>(i)];
  const auto *end = std::find(slot.begin(), slot.end(), '\0');
  return {slot.data(), static_cast<std::size_t>(end - slot.begin())};
}

void ascii_finish() {
  for (int i = 0; i < ascii_n_lines; ++i) {
    out_write(ascii_slot_text(i));
  }
  out_flush();
}

void ascii_overwrite(long dst, const char *src, std::size_t n) {
  const long size = static_cast<long>(ascii_output.size()) * slot_size;
  char *page = ascii_output.front().data();
  for (std::size_t i = 0; i < n; ++i) {
    long at = dst + static_cast<long>(i);
    if (at >= 0 && at < size) {
      page[at] = src[i];
    }
  }
}

std::optional<hex_anchor> ascii_anchor(int column, int row) {
  // Remainders truncate toward zero, as the folding of 1-based numbers
  // wants; computed in long so that no value of the fields overflows.
  long column_index = (static_cast<long>(column) - 1) % 8;
  long row_index = (static_cast<long>(row) - 1) % 10;
  if (column_index < 0 || row_index < 0) {
    return std::nullopt;
  }
  int slot = 6 * static_cast<int>(row_index) + (column % 2 == 0 ? 3 : 0);
  return hex_anchor{slot, 9 * static_cast<int>(column_index)};
}

long ascii_cell(hex_anchor anchor, int dy, int dx) {
  return static_cast<long>(anchor.slot + dy) * slot_size + anchor.byte + dx;
}

std::optional<std::string_view> ascii_center_name(std::string_view text,
                                                  int column, int row, int dx0,
                                                  int dy0, int width) {
  if (text.empty()) {
    return std::nullopt;
  }
  // The chunk is the longest beginning that ends before a blank or at the
  // end and fits width; a first word wider than width is taken whole.
  std::size_t end = text.find(' ');
  if (end != std::string_view::npos) {
    while (end < text.size()) {
      std::size_t next = std::min(text.find(' ', end + 1), text.size());
      if (next > static_cast<std::size_t>(width)) {
        break;
      }
      end = next;
    }
  } else {
    end = text.size();
  }
  std::string_view chunk = text.substr(0, end);
  if (auto anchor = ascii_anchor(column, row)) {
    int n = static_cast<int>(chunk.size());
    ascii_overwrite(ascii_cell(*anchor, dy0 + 1, dx0 + 1 + (width - n) / 2),
                    chunk.data(), chunk.size());
  }
  if (end >= text.size()) {
    return std::nullopt;
  }
  return text.substr(end + 1);
}
