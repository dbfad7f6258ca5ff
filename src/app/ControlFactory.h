#pragma once
// Making the controls of the control table (app/ControlIds.h): the shell and each page declare
// their rows' controls as members with WLAN_CONTROL_MEMBER, build them in their constructor's
// initializer list with WLAN_CONTROL_INIT, and list them in row order with
// WLAN_CONTROL_ADDRESS.
#include <type_traits>
#include <utility>

#include "app/ControlIds.h"
#include "app/Layout.h"
#include "ui/Controls.h"

namespace wlan {

// One component of the control table from its row. A page control stands on the window, and
// tab sheets and menu items have no place: each takes only the arguments it has.
template <typename T, typename... Args>
T makeComponent(int id, [[maybe_unused]] ui::TabSheet* page, [[maybe_unused]] ui::Rect bounds,
                Args&&... args) {
    if constexpr (std::is_same_v<T, ui::PageControl>) {
        return T(id, bounds, std::forward<Args>(args)...);
    } else if constexpr (std::is_same_v<T, ui::TabSheet> || std::is_same_v<T, ui::MenuItem>) {
        return T(id, std::forward<Args>(args)...);
    } else {
        return T(id, page, bounds, std::forward<Args>(args)...);
    }
}

}  // namespace wlan

// A row's control as a member of its name: ui::Type name.
#define WLAN_CONTROL_MEMBER(name, Type, ...) ui::Type name;
// A row's control built on the tab sheet `sheet` (null: on the window itself), with the place
// layout::name and the row's constructor arguments, in the constructor's initializer list.
#define WLAN_CONTROL_INIT(name, Type, page, bounds, texts, ...) \
    name(::wlan::makeComponent<ui::Type>(ids::name, sheet,      \
                                         layout::name __VA_OPT__(, ) __VA_ARGS__)),
// A row's control's address, for a list in row order.
#define WLAN_CONTROL_ADDRESS(name, ...) &name,
