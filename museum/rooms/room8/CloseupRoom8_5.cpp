/*
 * Binds each of the buttons m1 to m4 to its own pair of bars, which all start hidden; a button's
 * state is kept nowhere but in the visibility of its two bars.
 */
#include "museum/rooms/room8/CloseupRoom8_5.h"

#include <string>

#include "museum/rooms/Room8.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room8::CloseupRoom8_5", CloseupRoom8_5)

CloseupRoom8_5::CloseupRoom8_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom8_5") {
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        bars_[i] = picture("b" + std::to_string(i));
        bars_[i]->setVisible(false);
    }
    for (int m = 0; m < kButtons; ++m) {
        rt::DisplayObject* first = bars_[kPairs[m][0]];
        rt::DisplayObject* second = bars_[kPairs[m][1]];
        onClick("m" + std::to_string(m + 1), [this, first, second](rt::Event&) {
            // Testing the first bar before the second gives the cycle. For m1, with bars 0 and 7:
            // none, then both, then 7 alone, then none.
            if (first->visible())
                first->setVisible(false);
            else if (second->visible())
                second->setVisible(false);
            else {
                first->setVisible(true);
                second->setVisible(true);
            }
            play("SFXRoom8TV");
        });
    }
}

}  // namespace museum
