#include "utf8.h"

namespace {

// Whether byte belongs to a sequence that starts with lead, as its byte
// at place k, counted from 1: the second byte's range depends on lead.
bool continues(unsigned char lead, std::size_t k, unsigned char byte) {
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (k == 1) {
    low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  }
  return byte >= low && byte <= high;
}

}  // namespace

std::size_t utf8_length(unsigned char lead) {
  if (lead < 0x80) {
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 2;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 3;
  }
  return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

utf8_reading read_utf8(std::string_view text) {
  utf8_reading reading;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t n = utf8_length(lead);
    std::size_t k = 1;
    while (n > 1 && k < n && i + k < text.size() &&
           continues(lead, k, static_cast<unsigned char>(text[i + k]))) {
      ++k;
    }
    if (n == 0 || k < n) {
      if (n > 1 && i + k == text.size()) {
        reading.cut = i;
      }
      reading.valid = false;
      return reading;
    }
    reading.extra += n - 1;
    i += n;
  }
  return reading;
}
