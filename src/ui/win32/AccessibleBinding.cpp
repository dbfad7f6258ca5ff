// What a screen reader reads of the controls whose default accessible object says too little:
// the progress and track bars, the drop-down lists, the grids, the page tabs, the signal history
// and the channel chart. Each answers WM_GETOBJECT with Windows' own standard object for its
// class (CreateStdAccessibleObject) in a thin wrapper of ours that gives the control's name (the
// label just before it, else the name the program gives it) and, where the control has one that
// the standard object does not give, its value; every other question goes to the standard object.
// oleacc.dll, ole32.dll and oleaut32.dll are loaded only when a screen reader first asks, never at
// start-up, and only from the system folder: a Windows without oleacc just gets the default
// objects.
#include <oleacc.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/win32/SystemLibrary.h"
#include "ui/win32/BindingDetail.h"
#include "ui/win32/Win32Binding.h"

namespace wlan::ui::win32 {
using namespace detail;

namespace {

// The libraries and the COM apartment of the window's thread, for the life of the process: an
// object handed to a screen reader can outlive the window, and its calls still need them.
class AccessibilityRuntime {
  public:
    AccessibilityRuntime() = default;
    AccessibilityRuntime(const AccessibilityRuntime&) = delete;
    AccessibilityRuntime& operator=(const AccessibilityRuntime&) = delete;
    ~AccessibilityRuntime() {
        if (uninitialize_ != nullptr) {
            uninitialize_();
        }
    }

    // Everything is there and the thread takes COM objects; false once and for all otherwise.
    bool ready() {
        if (!tried_) {
            tried_ = true;
            createStandard =
                oleacc_.function<decltype(&CreateStdAccessibleObject)>("CreateStdAccessibleObject");
            resultFromObject = oleacc_.function<decltype(&LresultFromObject)>("LresultFromObject");
            allocString = oleaut32_.function<decltype(&SysAllocStringLen)>("SysAllocStringLen");
            const auto initialize = ole32_.function<decltype(&CoInitialize)>("CoInitialize");
            const auto uninitialize = ole32_.function<decltype(&CoUninitialize)>("CoUninitialize");
            // S_FALSE: the thread had COM already; it is ended as often as it was begun.
            if (createStandard != nullptr && resultFromObject != nullptr &&
                allocString != nullptr && initialize != nullptr && uninitialize != nullptr &&
                SUCCEEDED(initialize(nullptr))) {
                uninitialize_ = uninitialize;
            }
        }
        return uninitialize_ != nullptr;
    }

    decltype(&CreateStdAccessibleObject) createStandard = nullptr;
    decltype(&LresultFromObject) resultFromObject = nullptr;
    decltype(&SysAllocStringLen) allocString = nullptr;

  private:
    // Destroyed after the body above: the libraries stay while the apartment ends.
    platform::SystemLibrary oleacc_{"oleacc.dll"};
    platform::SystemLibrary ole32_{"ole32.dll"};
    platform::SystemLibrary oleaut32_{"oleaut32.dll"};
    bool tried_ = false;
    decltype(&CoUninitialize) uninitialize_ = nullptr;
};

AccessibilityRuntime& runtime() {
    static AccessibilityRuntime instance;
    return instance;
}

bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The standard object of a control with its name, value and role replaced where the binding
// has them. The texts come from the binding when they are asked for, so that they are always
// the control's current ones; once the binding is gone the standard object answers alone.
class AccessibleOverride final : public IAccessible {
  public:
    AccessibleOverride(IAccessible* standard, HWND hwnd, long role,
                       std::weak_ptr<Win32Binding::AccessibleTextSource> texts)
        : standard_(standard), hwnd_(hwnd), role_(role), texts_(std::move(texts)) {}
    AccessibleOverride(const AccessibleOverride&) = delete;
    AccessibleOverride& operator=(const AccessibleOverride&) = delete;

    // IUnknown. Other interfaces (the children's enumerator, the window) are the standard
    // object's.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(riid, __uuidof(IUnknown)) || IsEqualIID(riid, __uuidof(IDispatch)) ||
            IsEqualIID(riid, __uuidof(IAccessible))) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return standard_->QueryInterface(riid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const long left = --references_;
        if (left == 0) {
            std::unique_ptr<AccessibleOverride> last(this);
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch: screen readers call IAccessible itself.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible: the name, value and role of the control itself are ours.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (isSelf(child) && ownText(Win32Binding::AccessiblePart::Name, name)) {
            return S_OK;
        }
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (isSelf(child) && ownText(Win32Binding::AccessiblePart::Value, value)) {
            return S_OK;
        }
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (isSelf(child) && role_ != 0 && role != nullptr) {
            role->vt = VT_I4;
            role->lVal = role_;
            return S_OK;
        }
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return standard_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
        return standard_->get_accHelp(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
        return standard_->get_accKeyboardShortcut(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* text) override {
        return standard_->get_accDefaultAction(child, text);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

  private:
    ~AccessibleOverride() { standard_->Release(); }
    friend struct std::default_delete<AccessibleOverride>;

    // The binding's text as a new BSTR in `out`; false when it has none (or is gone).
    bool ownText(Win32Binding::AccessiblePart part, BSTR* out) const {
        const std::shared_ptr<Win32Binding::AccessibleTextSource> texts = texts_.lock();
        std::string text;
        if (out == nullptr || !texts || !(*texts)(hwnd_, part, text)) {
            return false;
        }
        // Converted straight into the string the caller frees.
        const int size = static_cast<int>(text.size());
        const int length =
            size == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
        *out = runtime().allocString(nullptr, static_cast<UINT>(std::max(length, 0)));
        if (*out != nullptr && length > 0) {
            MultiByteToWideChar(CP_ACP, 0, text.data(), size, *out, length);
        }
        return *out != nullptr;
    }

    IAccessible* standard_;
    HWND hwnd_;
    long role_;
    std::weak_ptr<Win32Binding::AccessibleTextSource> texts_;
    long references_ = 1;
};

// The caption as a screen reader says it: without the '&' that marks its mnemonic ("&&" is
// one '&').
std::string withoutMnemonic(std::string_view caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
        }
        text += caption[i];
    }
    return text;
}

}  // namespace

bool Win32Binding::answerGetObject(Native& native, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    long role = 0;
    switch (native.component->kind()) {
        case Kind::ProgressBar:
            role = ROLE_SYSTEM_PROGRESSBAR;
            break;
        case Kind::TrackBar:
            role = ROLE_SYSTEM_SLIDER;
            break;
        case Kind::HistoryPlot:
        case Kind::ChannelChart:
            role = ROLE_SYSTEM_CHART;
            break;
        case Kind::ComboBox:
        case Kind::Grid:
        case Kind::PageControl:
            break;
        default:
            return false;
    }
    if (static_cast<LONG>(lParam) != OBJID_CLIENT || !runtime().ready()) {
        return false;
    }
    // (CreateStdAccessibleProxy would name the class; Wine 8 lacks it.)
    IAccessible* standard = nullptr;
    if (FAILED(runtime().createStandard(native.hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&standard))) ||
        standard == nullptr) {
        return false;
    }
    if (!accessibleTexts_) {
        // Made as a unique_ptr, not by make_shared: without run-time type information (the
        // program's build) make_shared's block asks the C++ library to compare a type tag,
        // which links 3 kB of the library for this one object.
        accessibleTexts_ = std::make_unique<AccessibleTextSource>(
            [this](HWND hwnd, AccessiblePart part, std::string& text) {
                Native* control = findWindow(hwnd);
                return control != nullptr && accessibleText(*control, part, text);
            });
    }
    auto object =
        std::make_unique<AccessibleOverride>(standard, native.hwnd, role, accessibleTexts_);
    // The result holds its own reference; ours goes with the object's pointer.
    result = runtime().resultFromObject(__uuidof(IAccessible), wParam,
                                        static_cast<IAccessible*>(object.get()));
    object.release()->Release();
    return result > 0;
}

bool Win32Binding::accessibleText(Native& native, AccessiblePart part, std::string& text) {
    const auto& control = static_cast<const Control&>(*native.component);
    if (part == AccessiblePart::Name) {
        // As Windows names a field: by the label that comes just before it.
        if (const auto* named = asNamedControl(control)) {
            text = named->accessibleName();
            return !text.empty();
        }
        const auto index = static_cast<std::size_t>(&native - natives_.data());
        if (index == 0 || natives_[index - 1].component->kind() != Kind::Label) {
            return false;
        }
        const auto& label = static_cast<const Label&>(*natives_[index - 1].component);
        text = withoutMnemonic(label.caption());
        return label.page() == control.page();
    }
    switch (control.kind()) {
        case Kind::ProgressBar:
            text = std::to_string(static_cast<const ProgressBar&>(control).position()) + " %";
            return true;
        case Kind::TrackBar:
            text = std::to_string(static_cast<const TrackBar&>(control).position());
            return true;
        case Kind::ComboBox: {
            const auto& list = static_cast<const ComboBox&>(control);
            const int index = list.itemIndex();
            if (index < 0 || index >= static_cast<int>(list.items().size())) {
                return false;
            }
            text = list.items()[static_cast<std::size_t>(index)];
            return true;
        }
        case Kind::HistoryPlot:
            text = static_cast<const HistoryPlot&>(control).describe();
            return true;
        case Kind::ChannelChart:
            text = static_cast<const ChannelChart&>(control).describe();
            return true;
        default:
            return false;
    }
}

}  // namespace wlan::ui::win32
