#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace rt {

class BitmapData;

// Pictures from outside the program (downloaded or installed) are held to this
// many pixels on a side; larger ones are refused before they are decoded.
inline constexpr int kMaxPictureSide = 4096;

// Decodes the bytes of a JPEG or PNG picture into a transparent bitmap of its
// pixel size, or, where maxWidth / maxHeight (when above 0) are smaller, of at most
// that size on that side: the picture is shrunk while it is decoded, so a large one
// never lies in memory whole. Anything else (other formats, damaged or truncated
// data, a picture larger than kMaxPictureSide, an interlaced PNG larger than asked)
// gives null and, if asked, a readable reason.
std::shared_ptr<BitmapData> decodePicture(std::string_view bytes, std::string* error = nullptr, int maxWidth = 0,
                                          int maxHeight = 0);

}  // namespace rt
