#pragma once

#include "museum/rooms/Closeup.h"

namespace museum {

// The counter: its drawer holds the cable; the old radio's two cloth panels,
// cut open with the vent cover's edge, hide the register's handle.
class CloseupRoom19_2 : public Closeup {
public:
    explicit CloseupRoom19_2(rt::Runtime& runtime);

    rt::DisplayObject* drawerBtn = nullptr;
    rt::DisplayObject* open = nullptr;
    rt::DisplayObject* cable = nullptr;
    rt::DisplayObject* t1 = nullptr;
    rt::DisplayObject* t2 = nullptr;
    rt::DisplayObject* handle = nullptr;

private:
    void tear(rt::DisplayObject& cloth, rt::DisplayObject& other);
};

}  // namespace museum
