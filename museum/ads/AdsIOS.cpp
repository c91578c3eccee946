/*
 * Building the object saves Main's data if a Main exists; nothing else happens.
 */
#include "museum/ads/AdsIOS.h"

#include "museum/Main.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.ads.AdsIOS", AdsIOS)

AdsIOS::AdsIOS(rt::Runtime& runtime) {
    if (Main::_instance) Main::_instance->saveData();
}

}  // namespace museum
