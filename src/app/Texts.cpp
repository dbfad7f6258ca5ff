// The texts' one object: built-in wording, then the catalogue's.
#include "app/Texts.h"

namespace wlan {

// An id is its row's place, so that a text is found by its id alone.
static_assert([] {
    for (std::size_t place = 0; place < kTexts.size(); ++place) {
        if (static_cast<std::size_t>(kTexts[place].id) != place) {
            return false;
        }
    }
    return true;
}());

Texts::Texts() {
    for (const TextRow& row : kTexts) {
        texts_[index(row.id)] = row.builtIn;
    }
}

void Texts::load(const MessageCatalog& catalog) {
    for (const TextRow& row : kTexts) {
        std::string& text = texts_[index(row.id)];
        text = catalog.find(row.key).value_or(row.builtIn);
        if (row.lineFeed == LineFeed::Dropped) {
            while (!text.empty() && text.back() == '\n') {
                text.pop_back();
            }
        }
    }
}

}  // namespace wlan
