#pragma once
// What the window asks of each of its pages: the one lifecycle the shell runs every page
// through, in tab order. (PageHost.h is the other way round: what a page asks of the window.)
#include <vector>

#include "ui/Controls.h"

namespace wlan {

class Page {
  public:
    // The page's controls for the binding, in the order Tab goes through them: control-table
    // order, a later control placed among the first ones where it stands.
    virtual void listControls(std::vector<ui::Component*>& out) = 0;
    // An adapter has just opened and is ready: the page fills itself from the adapter or its
    // driver key. A page that cannot read a value throws, and the next page still loads.
    virtual void load() {}
    // One poll tick; `active`: the page is the one shown. Runs whether or not an adapter is
    // ready.
    virtual void tick([[maybe_unused]] bool active) {}
    // The page's tab sheet became the active one, or stopped being it.
    virtual void shown() {}
    virtual void hidden() {}

  protected:
    ~Page() = default;
};

}  // namespace wlan
