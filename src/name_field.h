// The 19-byte name field of a record held in two SSE2 registers, for the
// maps that work on a name a vector at a time: upper-casing it, finding
// its blanks and its end, copying it out.  Only where SSE2 is at hand.
#ifndef QUORIN_NAME_FIELD_H_
#define QUORIN_NAME_FIELD_H_

#if defined(__SSE2__)
#include <emmintrin.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

struct name_field {
  __m128i lo;          // bytes 0 to 15
  __m128i tail;        // bytes 3 to 18, so that two loads hold them all
  std::size_t length;  // up to the terminator, or the whole field
};

inline __m128i name_index_lo() {
  return _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

// Bit i set where byte i of the field is c, for i from 0 to 18.
inline std::uint32_t name_bytes_equal(const name_field &name, char c) {
  const __m128i v = _mm_set1_epi8(c);
  return static_cast<std::uint32_t>(
             _mm_movemask_epi8(_mm_cmpeq_epi8(name.lo, v))) |
         static_cast<std::uint32_t>(
             _mm_movemask_epi8(_mm_cmpeq_epi8(name.tail, v)))
             << 3;
}

inline name_field load_name(const std::array<char, 19> &field) {
  name_field name{
      _mm_loadu_si128(reinterpret_cast<const __m128i *>(field.data())),
      _mm_loadu_si128(reinterpret_cast<const __m128i *>(field.data() + 3)), 0};
  // The text ends at its terminator, at the latest at the last byte.
  name.length = static_cast<std::size_t>(
      std::countr_zero(name_bytes_equal(name, '\0') | std::uint32_t{1} << 18));
  return name;
}

// The name with a to z upper-cased when upper is true, and unchanged when
// it is false, either way without a jump.
inline name_field upper_cased(const name_field &name, bool upper) {
  const __m128i flip =
      _mm_set1_epi8(static_cast<char>(static_cast<int>(upper) << 5));
  const __m128i end = _mm_set1_epi8(static_cast<char>(name.length));
  const auto convert = [&](__m128i v, __m128i index) {
    const __m128i lower =
        _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('a' - 1)),
                      _mm_cmplt_epi8(v, _mm_set1_epi8('z' + 1)));
    const __m128i in_text = _mm_cmplt_epi8(index, end);
    return _mm_sub_epi8(v, _mm_and_si128(_mm_and_si128(lower, in_text), flip));
  };
  const __m128i index = name_index_lo();
  return {convert(name.lo, index),
          convert(name.tail, _mm_add_epi8(index, _mm_set1_epi8(3))),
          name.length};
}

inline void store_name(std::array<char, 19> &field, const name_field &name) {
  _mm_storeu_si128(reinterpret_cast<__m128i *>(field.data()), name.lo);
  _mm_storeu_si128(reinterpret_cast<__m128i *>(field.data() + 3), name.tail);
}

// Bytes 16 to 18 of the field, then zeros.
inline __m128i name_hi(const name_field &name) {
  return _mm_srli_si128(name.tail, 13);
}

#endif  // __SSE2__

#endif  // QUORIN_NAME_FIELD_H_
