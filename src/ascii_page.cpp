#include "ascii_page.h"

#include <algorithm>
#include <cstring>

#include "diagnostics.h"
#include "output_buffer.h"
#include "piece_reader.h"

std::vector<char> ascii_output(std::size_t{page_slots} * slot_size);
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
  ascii_output.assign(std::size_t{page_slots} * slot_size, '\0');
  ascii_n_lines = 0;
  template_reader.file = file;
  template_reader.name = name;
  template_reader.pos = 0;
  template_reader.len = 0;
  line_buffer carry;
  for (piece p = take_piece(template_reader, carry); !p.bytes.empty();
       p = take_piece(template_reader, carry)) {
    const std::size_t n = p.bytes.size();
    auto at = static_cast<std::size_t>(ascii_n_lines) * slot_size;
    if (at == ascii_output.size()) {
      ascii_output.resize(at + slot_size, '\0');
    }
    std::memcpy(ascii_output.data() + at, p.bytes.data(), n);
    ++ascii_n_lines;
  }
}

std::string_view ascii_slot_text(int i) {
  const char *slot =
      ascii_output.data() + static_cast<std::size_t>(i) * slot_size;
  const void *zero = std::memchr(slot, '\0', slot_size);
  return {slot, zero != nullptr ? static_cast<std::size_t>(
                                      static_cast<const char *>(zero) - slot)
                                : std::size_t{slot_size}};
}

void ascii_finish() {
  for (int i = 0; i < ascii_n_lines; ++i) {
    out_write(ascii_slot_text(i));
  }
  out_flush();
}

std::optional<std::string_view> ascii_center_name(std::string_view text,
                                                  int column, int row, int dx0,
                                                  int dy0, int width) {
  if (text.empty()) {
    return std::nullopt;
  }
  // The chunk is the longest beginning that ends before a blank or at the
  // end and fits width; a first word wider than width is taken whole.
  // Break positions are the blanks and the end, in rising order.
  constexpr std::size_t none = ~std::size_t{0};
  std::size_t end = none;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ') {
      if (end != none && i > static_cast<std::size_t>(width)) {
        break;
      }
      end = i;
    }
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
