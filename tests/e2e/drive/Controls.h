#pragma once
// Reading the controls of the main window: texts, drop-down lists, grids and tabs.
#include <string>
#include <string_view>
#include <vector>

#include "Driver.h"

namespace wlandrive {

// A control's text; a drop-down list's is its selected item's.
std::string textOf(Driver& d, HWND control);
std::vector<std::string> comboItems(Driver& d, HWND combo);
// Fails unless the control has the window class `name`.
void requireClass(HWND control, const char* name, std::string_view controlName);

// Grid rows as the program numbers them: row 0 is the column headings, rows 1..n the items.
// The client rectangle of item row `row`, scrolled into view first.
RECT gridRowRect(Driver& d, HWND list, int row);
// The selected row (1..n), -1 for none.
int gridSelectedRow(Driver& d, HWND list);

// A grid's column heading.
std::string gridHeading(Driver& d, HWND list, int column);

std::vector<std::string> tabCaptions(Driver& d, HWND tab);

}  // namespace wlandrive
