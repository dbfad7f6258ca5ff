// The text of a file write that failed.
#include "app/FileReport.h"

namespace wlan {
namespace {

void addLine(std::string& text, const std::string& line, const std::string& path = {}) {
    text += '\n';
    text += line;
    if (!path.empty()) {
        text += '\n';
        text += path;
    }
}

}  // namespace

std::string writeFailureText(const Texts& texts, TextId headline,
                             const platform::WriteResult& result) {
    std::string text = texts[headline];
    if (result.oldKept) {
        addLine(text, texts[TextId::FileKeptAsItWas]);
    }
    if (!result.oldFileAt.empty()) {
        addLine(text, texts[TextId::FileOldRenamedTo], result.oldFileAt);
    }
    if (!result.newDataAt.empty()) {
        addLine(text, texts[TextId::FileNewDataIn], result.newDataAt);
    }
    if (!result.partAt.empty()) {
        addLine(text, texts[TextId::FilePartLeftIn], result.partAt);
    }
    return text;
}

}  // namespace wlan
