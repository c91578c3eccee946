#pragma once
#include <stdexcept>
#include <string>

namespace rt {

// A named asset (art, sound recipe, class) is missing or cannot be read.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace rt
