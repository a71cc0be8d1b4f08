#include "ascii_page.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "diagnostics.h"
#include "output_buffer.h"
#include "piece_reader.h"

std::vector<char> ascii_output(std::size_t{page_slots} * slot_size);
int ascii_n_lines = 0;

namespace {

constexpr const char *template_path = "./quorin.hex";

piece_reader template_reader;

// Where the chunk of a name line ends: the longest beginning of the text
// that ends before a blank or at the end and is at most width long, or,
// when the first word alone is longer, that word.  With the break
// positions (the blanks and the end) as the bits of one word, the choice
// among them takes no loop.
std::size_t chunk_end(std::uint64_t breaks, int width) {
  const auto first = static_cast<std::size_t>(std::countr_zero(breaks));
  const std::uint64_t fitting =
      width >= 63 ? breaks : breaks & ((std::uint64_t{2} << width) - 1);
  if (width < 0 || fitting == 0) {
    return first;
  }
  return 63 - static_cast<std::size_t>(std::countl_zero(fitting));
}

// The same for a text too long for a word of breaks, position by position.
std::size_t chunk_end(std::string_view text, int width) {
  std::size_t end = std::min(text.find(' '), text.size());
  for (std::size_t next = end; next < text.size(); end = next) {
    next = std::min(text.find(' ', end + 1), text.size());
    if (next > static_cast<std::size_t>(width)) {
      break;
    }
  }
  return end;
}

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
  start_reading(template_reader, file, name);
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

std::uint64_t ascii_name_breaks(std::string_view text) {
  std::uint64_t breaks = std::uint64_t{1} << text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    breaks |= (text[i] == ' ' ? std::uint64_t{1} : 0) << i;
  }
  return breaks;
}

std::optional<std::string_view> ascii_place_name_line(
    std::string_view text, std::uint64_t breaks,
    std::optional<hex_anchor> anchor, int dx0, int dy0, int width) {
  if (text.empty()) {
    return std::nullopt;
  }
  const std::size_t end = text.size() < name_breaks_max
                              ? chunk_end(breaks, width)
                              : chunk_end(text, width);
  if (anchor) {
    const int n = static_cast<int>(end);
    ascii_overwrite(ascii_cell(*anchor, dy0 + 1, dx0 + 1 + (width - n) / 2),
                    text.data(), end);
  }
  if (end >= text.size()) {
    return std::nullopt;
  }
  return text.substr(end + 1);
}

std::optional<std::string_view> ascii_center_name(std::string_view text,
                                                  int column, int row, int dx0,
                                                  int dy0, int width) {
  return ascii_place_name_line(
      text, text.size() < name_breaks_max ? ascii_name_breaks(text) : 0,
      ascii_anchor(column, row), dx0, dy0, width);
}
