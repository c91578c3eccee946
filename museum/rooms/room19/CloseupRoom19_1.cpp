/*
 * Slides a film strip with two arrows and lets it be picked up only while its position lies in a
 * narrow window. Both arrows go through slide(), which alone decides whether filmBtn shows.
 */
#include "museum/rooms/room19/CloseupRoom19_1.h"

#include <algorithm>

#include "museum/rooms/Room19.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room19::CloseupRoom19_1", CloseupRoom19_1)

CloseupRoom19_1::CloseupRoom19_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom19_1") {
    film = picture("film");
    filmBtn = object("filmBtn");
    filmBtnL = object("filmBtnL");
    filmBtnR = object("filmBtnR");
    film->setX(kStartX);
    filmBtn->setVisible(false);

    onClick(*filmBtnL, [this](rt::Event&) {
        play("SFXRoom19Film");
        slide(-3);
    });
    onClick(*filmBtnR, [this](rt::Event&) { slide(1); });
    onClick(*filmBtn, [this](rt::Event&) {
        if (!pickUpNear(*filmBtn, "ItemFilm", *film, {}, {film})) return;
        for (auto* o : {filmBtnL, filmBtnR}) o->setMouseEnabled(false);
        room<Room19>().viewerFilm->setVisible(false);
    });
}

// Left steps of 3 from 294 reach 255 after thirteen clicks and 252 after fourteen, both inside 251
// to 256; the fifteenth gives 249 and overshoots, and two right steps of 1 bring it back to 251.
void CloseupRoom19_1::slide(double dx) {
    film->setX(std::clamp(film->x() + dx, kMinX, kMaxX));
    filmBtn->setVisible(film->x() >= kWindowFrom && film->x() <= kWindowTo);
}

}  // namespace museum
