#include "ascii_page.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "diagnostics.h"
#include "for_tests.h"
#include "output_buffer.h"
#include "piece_reader.h"

namespace {

// The page: slots one after another in one block of bytes, so that a
// position before the start of a slot lies at the end of the slot above.
std::array<char, std::size_t{template_max} * slot_size> ascii_output;
// The number of slots filled from the template.
int ascii_n_lines = 0;

// The page in use: the first page_slots slots, or as many as the
// template filled.
std::size_t ascii_page_size() {
  return static_cast<std::size_t>(std::max(ascii_n_lines, page_slots)) *
         slot_size;
}

// The printed text of slot i: up to its first zero byte, at most its 81.
std::string_view ascii_slot_text(int i) {
  const char *slot =
      ascii_output.data() + static_cast<std::size_t>(i) * slot_size;
  const void *zero = std::memchr(slot, '\0', slot_size);
  return {slot, zero != nullptr ? static_cast<std::size_t>(
                                      static_cast<const char *>(zero) - slot)
                                : std::size_t{slot_size}};
}

constexpr const char *template_path = "./quorin.hex";

piece_reader template_reader;

// The fold onto the page's 8 x 10 hexes, as indexes from 0: remainders
// of a division that truncates toward zero, as C++'s own.  None when one
// comes out negative.
std::optional<page_hex> fold_index(int column, int row) {
  const long long column_index = (static_cast<long long>(column) - 1) % 8;
  const long long row_index = (static_cast<long long>(row) - 1) % 10;
  if (column_index < 0 || row_index < 0) {
    return std::nullopt;
  }
  return page_hex{static_cast<int>(column_index), static_cast<int>(row_index)};
}

// Where the chunk of a name line ends: the longest beginning of the text
// that ends before a blank or at the end and is at most width long, or,
// when the first word alone is longer, that word.
std::size_t chunk_end(std::string_view text, int width) {
  std::size_t end = std::min(text.find(' '), text.size());
  while (end < text.size()) {
    const std::size_t next = std::min(text.find(' ', end + 1), text.size());
    if (next > static_cast<std::size_t>(std::max(width, 0))) {
      break;
    }
    end = next;
  }
  return end;
}

}  // namespace

void ascii_init() {
  std::FILE *file = std::fopen(template_path, "r");
  if (file == nullptr) {
    fail_errno(template_path);
  }
  ascii_load(file, template_path);
  std::fclose(file);
}

void ascii_load(std::FILE *file, const char *name) {
  // What an earlier load and its systems wrote lies within the page.
  std::fill_n(ascii_output.begin(), ascii_page_size(), '\0');
  ascii_n_lines = 0;
  start_reading(template_reader, file);
  for (piece p = take_piece(template_reader); !p.bytes.empty();
       p = take_piece(template_reader)) {
    if (ascii_n_lines == template_max) {
      errno = EFBIG;
      fail_errno(name);
    }
    std::memcpy(ascii_output.data() +
                    static_cast<std::size_t>(ascii_n_lines) * slot_size,
                p.bytes.data(), p.bytes.size());
    ++ascii_n_lines;
  }
  if (template_reader.error != 0) {
    errno = template_reader.error;
    fail_errno(name);
  }
}

void ascii_overwrite(long dst, const char *src, std::size_t n) {
  const long from = std::max(dst, 0L);
  const long to = std::min(dst + static_cast<long>(n),
                           static_cast<long>(ascii_page_size()));
  if (from < to) {
    std::memcpy(ascii_output.data() + from, src + (from - dst),
                static_cast<std::size_t>(to - from));
  }
}

void ascii_finish() {
  for (int i = 0; i < ascii_n_lines; ++i) {
    out_write(ascii_slot_text(i));
  }
  out_flush();
}

std::optional<page_hex> ascii_fold(int column, int row) {
  const auto index = fold_index(column, row);
  if (!index) {
    return std::nullopt;
  }
  return page_hex{index->column + 1, index->row + 1};
}

std::optional<hex_anchor> ascii_anchor(int column, int row) {
  const auto index = fold_index(column, row);
  if (!index) {
    return std::nullopt;
  }
  // The evenness is the unfolded column's.
  return hex_anchor{6 * index->row + (column % 2 == 0 ? 3 : 0),
                    9 * index->column};
}

std::optional<std::string_view> ascii_center_name(std::string_view text,
                                                  int column, int row, int dx0,
                                                  int dy0, int width) {
  if (text.empty()) {
    return std::nullopt;
  }
  const std::size_t n = chunk_end(text, width);
  if (const auto anchor = ascii_anchor(column, row)) {
    const int dx = dx0 + 1 + (width - static_cast<int>(n)) / 2;
    ascii_overwrite(ascii_cell(*anchor, dy0 + 1, dx), text.data(), n);
  }
  if (n == text.size()) {
    return std::nullopt;
  }
  text.remove_prefix(n + 1);
  return text;
}
