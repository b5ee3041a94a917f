#pragma once
#include <string>

namespace ph {

/// A sprite of the atlas, by name, as the widgets author it. Kept as one alias so that the
/// widgets switch to a validated sprite-name field type in one place.
using SpriteRef = std::string;

}  // namespace ph
