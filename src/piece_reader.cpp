#include "piece_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "diagnostics.h"

namespace {

// Refills the block; false at end of input.
bool refill(piece_reader &reader) {
  reader.pos = 0;
  reader.len = std::fread(reader.block.data(), 1, block_size, reader.file);
  if (std::ferror(reader.file) != 0) {
    fail_errno(reader.name);
  }
  // The bytes beyond the data are read but never counted; they are zeros
  // so that nothing reads a value that was never written.
  std::memset(reader.block.data() + reader.len, 0, block_slack);
  return reader.len > 0;
}

#if !defined(__SSE2__)
constexpr std::uint64_t ones = 0x0101010101010101ULL;
constexpr std::uint64_t highs = 0x8080808080808080ULL;

// The high bit of each zero byte; exact for the lowest one, which is all
// that is asked of it.
constexpr std::uint64_t zero_bytes(std::uint64_t x) {
  return (x - ones) & ~x & highs;
}
#endif

// The index of the first newline or zero byte in p[0, limit), or limit.
// p may be read up to 16 bytes beyond limit.
std::size_t find_stop(const char *p, std::size_t limit) {
#if defined(__SSE2__)
  const __m128i newline = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  for (std::size_t i = 0; i < limit; i += 16) {
    const __m128i bytes =
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
    const int hits = _mm_movemask_epi8(_mm_or_si128(
        _mm_cmpeq_epi8(bytes, newline), _mm_cmpeq_epi8(bytes, zero)));
    if (hits != 0) {
      return std::min(i + static_cast<std::size_t>(
                              std::countr_zero(static_cast<unsigned>(hits))),
                      limit);
    }
  }
  return limit;
#else
  static_assert(std::endian::native == std::endian::little);
  for (std::size_t i = 0; i < limit; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    const std::uint64_t hits =
        zero_bytes(word ^ (ones * '\n')) | zero_bytes(word);
    if (hits != 0) {
      return std::min(i + static_cast<std::size_t>(std::countr_zero(hits)) / 8,
                      limit);
    }
  }
  return limit;
#endif
}

// The piece in p[0, limit): up to and including a newline, or all of it.
piece cut(const char *p, std::size_t limit) {
  std::size_t stop = find_stop(p, limit);
  if (stop == limit) {
    return {{p, limit}, limit};
  }
  if (p[stop] == '\n') {
    return {{p, stop + 1}, stop + 1};
  }
  // A zero byte: the text ends there, the piece at the newline after it.
  const void *newline = std::memchr(p + stop, '\n', limit - stop);
  std::size_t n =
      newline != nullptr
          ? static_cast<std::size_t>(static_cast<const char *>(newline) - p) + 1
          : limit;
  return {{p, n}, stop};
}

}  // namespace

piece take_piece(piece_reader &reader, line_buffer &carry) {
  if (reader.pos == reader.len && !refill(reader)) {
    return {{}, 0};
  }
  const std::size_t avail = reader.len - reader.pos;
  const char *from = reader.block.data() + reader.pos;
  piece p = cut(from, std::min(piece_max, avail));
  if (p.bytes.size() == piece_max || p.bytes.back() == '\n' ||
      p.bytes.size() < avail) {
    reader.pos += p.bytes.size();
    return p;
  }
  // The piece runs on past the end of the block: carry what there is and
  // go on in the next block.
  std::size_t n = 0;
  for (;;) {
    std::memcpy(carry.data() + n, from, p.bytes.size());
    n += p.bytes.size();
    reader.pos += p.bytes.size();
    if (n == piece_max || carry[n - 1] == '\n' || !refill(reader)) {
      break;
    }
    from = reader.block.data();
    p = cut(from, std::min(piece_max - n, reader.len));
  }
  std::fill(carry.begin() + static_cast<std::ptrdiff_t>(n), carry.end(), '\0');
  const std::string_view bytes(carry.data(), n);
  return {bytes, std::min(bytes.find('\0'), n)};
}
