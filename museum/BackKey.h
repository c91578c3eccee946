#pragma once

namespace museum {

class Main;

// The desktop's Escape key and the Android back key act as Back, one step per press:
// the innermost open thing closes first. In play that is an item shown large, then
// the narrator's hint, rating or praise prompt, then the room's closeups and inner
// views (through the room's own back button, so a room that refuses Back refuses the
// key too); with nothing open the options screen comes up, as its button in the
// inventory does. A walkthrough video closes; every other screen goes back as its own
// back button does; the main menu stays. Returns whether the key did something.
bool backKey(Main& host);

}  // namespace museum
