#include "museum/ui/IntroScreen.h"

#include "runtime/art/ClassRegistry.h"

namespace museum {
RT_REGISTER_CLASS("museum.ui.IntroScreen", IntroScreen)
}  // namespace museum
