#include "frontends/win32/win32_ime.h"

#include <imm.h>

#include "frontends/win32/ime_composition.h"
#include "frontends/win32/typed_keys.h"

namespace platform {
namespace {

// One of the composition's strings (GCS_COMPSTR, GCS_RESULTSTR) or its
// attribute bytes (GCS_COMPATTR), as raw bytes.
std::string CompositionBytes(HIMC imc, DWORD which) {
  const LONG size = ImmGetCompositionStringW(imc, which, nullptr, 0);
  if (size <= 0) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  const LONG got = ImmGetCompositionStringW(imc, which, bytes.data(), static_cast<DWORD>(size));
  bytes.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return bytes;
}

std::u16string CompositionText(HIMC imc, DWORD which) {
  const std::string bytes = CompositionBytes(imc, which);
  std::u16string text(bytes.size() / sizeof(char16_t), u'\0');
  bytes.copy(reinterpret_cast<char*>(text.data()), text.size() * sizeof(char16_t));
  return text;
}

// The input method context of `hwnd`, released when done.
class Context {
 public:
  explicit Context(HWND hwnd) : hwnd_(hwnd), imc_(ImmGetContext(hwnd)) {}
  ~Context() {
    if (imc_) ImmReleaseContext(hwnd_, imc_);
  }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  HIMC get() const { return imc_; }

 private:
  HWND hwnd_;
  HIMC imc_;
};

}  // namespace

bool Win32Ime::Takes(UINT message) {
  switch (message) {
    case WM_IME_SETCONTEXT:
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
      return true;
    default:
      return false;
  }
}

LRESULT Win32Ime::Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_IME_SETCONTEXT:
      // The input method's own windows, less the composition window: the
      // desk draws the composition. The candidate list stays the input
      // method's.
      return DefWindowProcW(hwnd, message, wparam, lparam & ~static_cast<LPARAM>(ISC_SHOWUICOMPOSITIONWINDOW));
    case WM_IME_STARTCOMPOSITION:
      // Some input methods forget the places between two compositions.
      PlaceWindows(hwnd);
      return 0;
    case WM_IME_COMPOSITION:
      OnComposition(hwnd, lparam);
      return 0;
    case WM_IME_ENDCOMPOSITION:
      desk_.Composition(window_, {}, 0, 0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

// The committed text is typed here, since the message goes no further:
// DefWindowProc would have made WM_IME_CHAR and WM_CHAR of it. What is
// composed after it, if anything, shows once it has been typed.
void Win32Ime::OnComposition(HWND hwnd, LPARAM changed) {
  const Context context(hwnd);
  if (!context.get()) return;
  if (changed & GCS_RESULTSTR) {
    desk_.Composition(window_, {}, 0, 0);
    desk_.Text(window_, Utf8FromUtf16(CompositionText(context.get(), GCS_RESULTSTR)));
  }
  // Read whatever the message says changed: the string is the truth, and a
  // message with no flags at all (a cancelled composition) leaves it empty.
  const ImeComposition composition = CompositionFromImm(CompositionText(context.get(), GCS_COMPSTR),
                                                        CompositionBytes(context.get(), GCS_COMPATTR));
  desk_.Composition(window_, composition.utf8, composition.target_begin, composition.target_end);
}

// The composition window (not shown, but some input methods place their
// candidate list by it) at the cell, and the candidate list just below the
// cell, never over it.
void Win32Ime::PlaceWindows(HWND hwnd) const {
  const std::optional<Rect> cell = desk_.TextCursorOf(window_);
  if (!cell) return;
  const Context context(hwnd);
  if (!context.get()) return;
  COMPOSITIONFORM composition{};
  composition.dwStyle = CFS_POINT;
  composition.ptCurrentPos = {cell->x0, cell->y0};
  ImmSetCompositionWindow(context.get(), &composition);
  CANDIDATEFORM candidates{};
  candidates.dwIndex = 0;
  candidates.dwStyle = CFS_EXCLUDE;
  candidates.ptCurrentPos = {cell->x0, cell->y1};
  candidates.rcArea = {cell->x0, cell->y0, cell->x1, cell->y1};
  ImmSetCandidateWindow(context.get(), &candidates);
}

}  // namespace platform
