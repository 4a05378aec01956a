#include "frontends/atspi/atspi_bridge.h"

#include <atk-bridge.h>
#include <atk/atk.h>
#include <glib.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace atspi {
namespace {

// ---------------------------------------------------------------------------
// The accessible objects: one GObject type a role, every one a node with
// children of its own. They are made, changed and read on the bridge's
// thread only.

struct NodeData {
  std::vector<AtkObject*> children;  // owned: a reference each
  std::uint64_t states = 0;          // bits of AtkStateType
  std::u32string text;               // a text object's characters
  int caret = 0;
  std::function<void()> action;      // a button's
};

struct UzuNode {
  AtkObject parent;
  NodeData* data;
};
struct UzuNodeClass {
  AtkObjectClass parent_class;
};

GType uzu_node_get_type();
#define UZU_NODE(o) (reinterpret_cast<UzuNode*>(o))

NodeData& Data(gpointer object) { return *UZU_NODE(object)->data; }

// When a client last asked a text object anything (steady clock, ns).
std::atomic<std::int64_t> g_text_asked_ns{0};
std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
NodeData& Asked(gpointer object) {
  g_text_asked_ns = NowNs();
  return Data(object);
}

G_DEFINE_TYPE(UzuNode, uzu_node, ATK_TYPE_OBJECT)

void uzu_node_init(UzuNode* self) { self->data = new NodeData; }

void UzuNodeFinalize(GObject* object) {
  for (AtkObject* child : Data(object).children) g_object_unref(child);
  delete UZU_NODE(object)->data;
  G_OBJECT_CLASS(uzu_node_parent_class)->finalize(object);
}

gint UzuNodeChildCount(AtkObject* object) { return static_cast<gint>(Data(object).children.size()); }

AtkObject* UzuNodeChild(AtkObject* object, gint i) {
  const auto& children = Data(object).children;
  if (i < 0 || std::size_t(i) >= children.size()) return nullptr;
  return ATK_OBJECT(g_object_ref(children[std::size_t(i)]));
}

gint UzuNodeIndex(AtkObject* object) {
  AtkObject* parent = atk_object_get_parent(object);
  if (!parent || !G_TYPE_CHECK_INSTANCE_TYPE(parent, uzu_node_get_type())) return -1;
  const auto& siblings = Data(parent).children;
  const auto at = std::find(siblings.begin(), siblings.end(), object);
  return at == siblings.end() ? -1 : static_cast<gint>(at - siblings.begin());
}

AtkStateSet* UzuNodeStates(AtkObject* object) {
  AtkStateSet* set = atk_state_set_new();
  const std::uint64_t states = Data(object).states;
  for (int s = 0; s < 64 && s < ATK_STATE_LAST_DEFINED; ++s) {
    if (states & (std::uint64_t{1} << s)) atk_state_set_add_state(set, static_cast<AtkStateType>(s));
  }
  return set;
}

void uzu_node_class_init(UzuNodeClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = UzuNodeFinalize;
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_n_children = UzuNodeChildCount;
  atk->ref_child = UzuNodeChild;
  atk->get_index_in_parent = UzuNodeIndex;
  atk->ref_state_set = UzuNodeStates;
}

constexpr std::uint64_t Bit(AtkStateType s) { return std::uint64_t{1} << s; }

// A window: the frame or a dialog (AtkWindow: its activate, deactivate,
// create and destroy signals are the bridge's window events).
struct UzuWindow {
  UzuNode parent;
};
struct UzuWindowClass {
  UzuNodeClass parent_class;
};
void uzu_window_window_init(AtkWindowIface*) {}
G_DEFINE_TYPE_WITH_CODE(UzuWindow, uzu_window, uzu_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, uzu_window_window_init))
void uzu_window_init(UzuWindow*) {}
void uzu_window_class_init(UzuWindowClass*) {}

// Text: the monitor's terminal, a dialog's label.
struct UzuText {
  UzuNode parent;
};
struct UzuTextClass {
  UzuNodeClass parent_class;
};

std::string Utf8(const std::u32string& text, std::size_t begin, std::size_t end) {
  std::string out;
  end = std::min(end, text.size());
  for (std::size_t i = begin; i < end; ++i) {
    char buffer[8];
    const gint n = g_unichar_to_utf8(static_cast<gunichar>(text[i]), buffer);
    out.append(buffer, std::size_t(n));
  }
  return out;
}

std::u32string Utf32(const std::string& utf8) {
  std::u32string out;
  for (const char* p = utf8.c_str(); *p; p = g_utf8_next_char(p)) out += static_cast<char32_t>(g_utf8_get_char(p));
  return out;
}

gchar* TextGet(AtkText* text, gint start, gint end) {
  const std::u32string& t = Asked(text).text;
  const std::size_t b = std::size_t(std::clamp<gint>(start, 0, gint(t.size())));
  const std::size_t e = end < 0 ? t.size() : std::size_t(std::clamp<gint>(end, gint(b), gint(t.size())));
  return g_strdup(Utf8(t, b, e).c_str());
}

gint TextCount(AtkText* text) { return static_cast<gint>(Asked(text).text.size()); }
gint TextCaret(AtkText* text) { return Asked(text).caret; }

gunichar TextCharAt(AtkText* text, gint offset) {
  const std::u32string& t = Data(text).text;
  return offset >= 0 && std::size_t(offset) < t.size() ? static_cast<gunichar>(t[std::size_t(offset)]) : 0;
}

// The character, word or line around `offset`: a line ends after its line
// break, a word after the spaces that follow it.
gchar* TextStringAt(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end) {
  const std::u32string& t = Asked(text).text;
  const std::size_t n = t.size();
  std::size_t at = std::size_t(std::clamp<gint>(offset, 0, gint(n)));
  std::size_t b = at, e = at;
  switch (granularity) {
    case ATK_TEXT_GRANULARITY_CHAR: e = std::min(n, at + 1); break;
    case ATK_TEXT_GRANULARITY_WORD: {
      const auto space = [](char32_t c) { return c == U' ' || c == U'\n'; };
      if (at == n && at > 0) --at;
      b = at;
      while (b > 0 && space(t[b]) && !space(t[b - 1])) break;
      while (b > 0 && !space(t[b - 1])) --b;
      e = b;
      while (e < n && !space(t[e])) ++e;
      while (e < n && space(t[e])) ++e;
      break;
    }
    default: {  // a sentence or a paragraph is a line too: each row stands alone
      while (b > 0 && t[b - 1] != U'\n') --b;
      while (e < n && t[e] != U'\n') ++e;
      if (e < n) ++e;
      break;
    }
  }
  *start = gint(b);
  *end = gint(e);
  return g_strdup(Utf8(t, b, e).c_str());
}

gchar* TextAt(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  AtkTextGranularity g = ATK_TEXT_GRANULARITY_LINE;
  if (boundary == ATK_TEXT_BOUNDARY_CHAR) g = ATK_TEXT_GRANULARITY_CHAR;
  if (boundary == ATK_TEXT_BOUNDARY_WORD_START || boundary == ATK_TEXT_BOUNDARY_WORD_END) g = ATK_TEXT_GRANULARITY_WORD;
  return TextStringAt(text, offset, g, start, end);
}

gint TextSelections(AtkText*) { return 0; }

void uzu_text_text_init(AtkTextIface* iface) {
  iface->get_text = TextGet;
  iface->get_character_count = TextCount;
  iface->get_caret_offset = TextCaret;
  iface->get_character_at_offset = TextCharAt;
  iface->get_string_at_offset = TextStringAt;
  iface->get_text_at_offset = TextAt;
  iface->get_n_selections = TextSelections;
}
G_DEFINE_TYPE_WITH_CODE(UzuText, uzu_text, uzu_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, uzu_text_text_init))
void uzu_text_init(UzuText*) {}
void uzu_text_class_init(UzuTextClass*) {}

// A dialog's OK button.
struct UzuButton {
  UzuNode parent;
};
struct UzuButtonClass {
  UzuNodeClass parent_class;
};
gint ButtonActions(AtkAction*) { return 1; }
gboolean ButtonDo(AtkAction* action, gint i) {
  if (i != 0 || !Data(action).action) return FALSE;
  Data(action).action();
  return TRUE;
}
const gchar* ButtonActionName(AtkAction*, gint i) { return i == 0 ? "click" : nullptr; }
const gchar* ButtonKeys(AtkAction*, gint i) { return i == 0 ? "Return" : nullptr; }
void uzu_button_action_init(AtkActionIface* iface) {
  iface->get_n_actions = ButtonActions;
  iface->do_action = ButtonDo;
  iface->get_name = ButtonActionName;
  iface->get_localized_name = ButtonActionName;
  iface->get_keybinding = ButtonKeys;
}
G_DEFINE_TYPE_WITH_CODE(UzuButton, uzu_button, uzu_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, uzu_button_action_init))
void uzu_button_init(UzuButton*) {}
void uzu_button_class_init(UzuButtonClass*) {}

AtkObject* NewNode(GType type, AtkRole role, const std::string& name, std::uint64_t states) {
  auto* object = ATK_OBJECT(g_object_new(type, nullptr));
  atk_object_initialize(object, nullptr);
  atk_object_set_role(object, role);
  atk_object_set_name(object, name.c_str());
  Data(object).states = states;
  return object;
}

void Adopt(AtkObject* parent, AtkObject* child) {
  atk_object_set_parent(child, parent);
  Data(parent).children.push_back(child);
  g_signal_emit_by_name(parent, "children-changed::add", gint(Data(parent).children.size() - 1), child);
}

void SetState(AtkObject* object, AtkStateType state, bool on) {
  std::uint64_t& states = Data(object).states;
  if (((states & Bit(state)) != 0) == on) return;
  states = on ? states | Bit(state) : states & ~Bit(state);
  atk_object_notify_state_change(object, state, on);
}

// ---------------------------------------------------------------------------
// The one application, as AtkUtil tells it to the bridge.

AtkObject* g_root = nullptr;
struct KeyListener {
  AtkKeySnoopFunc call;
  gpointer data;
};
std::map<guint, KeyListener> g_key_listeners;
guint g_next_key_listener = 1;

// The bridge hooks its listeners into ATK, its key listener last, only
// once a client of the bus listens to events (and unhooks them when the
// last has gone): until then whatever is shown or said goes nowhere. So
// the bridge counts as listening while its key listener is there.
std::function<void(bool)> g_listening_changed;

AtkObject* RootOf() { return g_root; }
const gchar* ToolkitName() { return "uzu15"; }
const gchar* ToolkitVersion() { return "1"; }
guint AddKeyListener(AtkKeySnoopFunc call, gpointer data) {
  const bool first = g_key_listeners.empty();
  g_key_listeners[g_next_key_listener] = {call, data};
  if (first && g_listening_changed) g_listening_changed(true);
  return g_next_key_listener++;
}
void RemoveKeyListener(guint id) {
  if (g_key_listeners.erase(id) && g_key_listeners.empty() && g_listening_changed) g_listening_changed(false);
}

void InstallUtil() {
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = RootOf;
  util->get_toolkit_name = ToolkitName;
  util->get_toolkit_version = ToolkitVersion;
  util->add_key_event_listener = AddKeyListener;
  util->remove_key_event_listener = RemoveKeyListener;
}

constexpr std::uint64_t kShown = Bit(ATK_STATE_VISIBLE) | Bit(ATK_STATE_SHOWING) | Bit(ATK_STATE_ENABLED) |
                                 Bit(ATK_STATE_SENSITIVE);

}  // namespace

// ---------------------------------------------------------------------------

struct Bridge::Impl {
  Calls calls;
  std::thread thread;
  GMainContext* context = nullptr;
  GMainLoop* loop = nullptr;
  std::atomic<bool> ready{false};

  // What the front end's thread hands over, done in order on the bridge's.
  std::mutex mutex;
  std::deque<std::function<void()>> work;
  // The keys asked about and answered, counted, and the last answer.
  std::condition_variable answered;
  std::uint64_t keys_asked = 0, keys_answered = 0;
  bool key_taken = false;

  // The bridge thread's own.
  struct Shown {
    AtkObject* window = nullptr;
    AtkObject* text = nullptr;    // the terminal, or the dialog's label
    AtkObject* button = nullptr;  // a dialog's OK
    WindowText last;
  };
  std::map<std::uintptr_t, Shown> shown;
  std::uintptr_t active = 0;

  void Post(std::function<void()> job) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      work.push_back(std::move(job));
    }
    // Queued, even while the bridge's thread does not hold the context
    // yet: the job runs there, never here.
    GSource* source = g_idle_source_new();
    g_source_set_callback(source, &Impl::Drain, this, nullptr);
    g_source_attach(source, context);
    g_source_unref(source);
  }

  static gboolean Drain(gpointer self) {
    auto* impl = static_cast<Impl*>(self);
    for (;;) {
      std::function<void()> job;
      {
        std::lock_guard<std::mutex> lock(impl->mutex);
        if (impl->work.empty()) break;
        job = std::move(impl->work.front());
        impl->work.pop_front();
      }
      job();
    }
    return G_SOURCE_REMOVE;
  }

  void Run() {
    // GLib's default context, iterated by this thread alone: nothing else
    // in the program uses GLib, and the bridge's own sources go there.
    g_main_context_push_thread_default(context);
    InstallUtil();
    g_root = NewNode(uzu_node_get_type(), ATK_ROLE_APPLICATION, "uzu15", 0);
    g_listening_changed = [this](bool on) {
      ready = on;
      if (on && calls.ready) calls.ready();
    };
    if (atk_bridge_adaptor_init(nullptr, nullptr) == 0) {
      g_main_loop_run(loop);
      atk_bridge_adaptor_cleanup();
    }
    ready = false;
    g_listening_changed = nullptr;
    // Anything still handed over is dropped.
    g_main_context_pop_thread_default(context);
  }

  static std::string Joined(const std::vector<std::string>& rows) {
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (r) text += '\n';
      text += rows[r];
    }
    return text;
  }

  static void SetText(AtkObject* object, const WindowText& w) {
    NodeData& d = Data(object);
    d.text = Utf32(Joined(w.rows));
    // The caret ends the cursor's row: the line editor types at its end.
    int caret = 0;
    for (int r = 0; r < int(w.rows.size()) && r <= w.cursor_row; ++r) {
      caret += int(g_utf8_strlen(w.rows[std::size_t(r)].c_str(), -1)) + (r < w.cursor_row ? 1 : 0);
    }
    d.caret = std::min<int>(caret, int(d.text.size()));
  }

  // A dialog with no caption of its own is named by its first row, its
  // title bar; its label holds the rest.
  static WindowText DialogBody(const WindowText& w, std::string& name) {
    WindowText body = w;
    name = w.caption;
    if (name.empty() && !body.rows.empty()) {
      name = body.rows.front();
      name.erase(0, name.find_first_not_of(' '));
      body.rows.erase(body.rows.begin());
      body.cursor_row = std::max(0, body.cursor_row - 1);
    }
    return body;
  }

  void Add(const WindowText& w) {
    Shown s;
    s.last = w;
    if (w.dialog) {
      std::string name;
      const WindowText body = DialogBody(w, name);
      s.window = NewNode(uzu_window_get_type(), ATK_ROLE_DIALOG, name, kShown | Bit(ATK_STATE_MODAL));
      s.text = NewNode(uzu_text_get_type(), ATK_ROLE_LABEL, Joined(body.rows), kShown | Bit(ATK_STATE_MULTI_LINE));
      SetText(s.text, body);
      s.button = NewNode(uzu_button_get_type(), ATK_ROLE_PUSH_BUTTON, "OK", kShown | Bit(ATK_STATE_FOCUSABLE));
      const std::uintptr_t id = w.id;
      Data(s.button).action = [this, id] {
        if (calls.close) calls.close(id);
      };
      Adopt(s.window, s.text);
      Adopt(s.window, s.button);
    } else {
      s.window = NewNode(uzu_window_get_type(), ATK_ROLE_FRAME, w.caption, kShown | Bit(ATK_STATE_RESIZABLE));
      s.text = NewNode(uzu_text_get_type(), ATK_ROLE_TERMINAL, "", kShown | Bit(ATK_STATE_FOCUSABLE) |
                                                                         Bit(ATK_STATE_MULTI_LINE));
      SetText(s.text, w);
      Adopt(s.window, s.text);
    }
    Adopt(g_root, s.window);
    g_signal_emit_by_name(s.window, "create");
    shown[w.id] = s;
  }

  void Remove(std::uintptr_t id) {
    const auto it = shown.find(id);
    if (it == shown.end()) return;
    Shown s = it->second;
    shown.erase(it);
    if (active == id) Deactivate();
    auto& children = Data(g_root).children;
    const auto at = std::find(children.begin(), children.end(), s.window);
    if (at == children.end()) return;
    const gint index = gint(at - children.begin());
    children.erase(at);
    SetState(s.window, ATK_STATE_SHOWING, false);
    SetState(s.window, ATK_STATE_VISIBLE, false);
    g_signal_emit_by_name(s.window, "destroy");
    g_signal_emit_by_name(g_root, "children-changed::remove", index, s.window);
    atk_object_set_parent(s.window, nullptr);
    g_object_unref(s.window);
  }

  AtkObject* FocusOf(const Shown& s) { return s.button ? s.button : s.text; }

  void Deactivate() {
    const auto it = shown.find(active);
    active = 0;
    if (it == shown.end()) return;
    SetState(FocusOf(it->second), ATK_STATE_FOCUSED, false);
    SetState(it->second.window, ATK_STATE_ACTIVE, false);
    g_signal_emit_by_name(it->second.window, "deactivate");
  }

  void Activate(std::uintptr_t id) {
    if (id == active) return;
    Deactivate();
    const auto it = shown.find(id);
    if (it == shown.end()) return;
    active = id;
    SetState(it->second.window, ATK_STATE_ACTIVE, true);
    g_signal_emit_by_name(it->second.window, "activate");
    AtkObject* focus = FocusOf(it->second);
    SetState(focus, ATK_STATE_FOCUSED, true);
  }

  void Show(const std::vector<WindowText>& windows, std::uintptr_t now_active) {
    std::vector<std::uintptr_t> gone;
    for (const auto& [id, s] : shown) {
      if (std::none_of(windows.begin(), windows.end(), [id](const WindowText& w) { return w.id == id; })) {
        gone.push_back(id);
      }
    }
    for (std::uintptr_t id : gone) Remove(id);
    for (const WindowText& w : windows) {
      const auto it = shown.find(w.id);
      if (it == shown.end()) {
        Add(w);
        continue;
      }
      if (it->second.last == w) continue;
      it->second.last = w;
      std::string name;
      SetText(it->second.text, w.dialog ? DialogBody(w, name) : w);
    }
    Activate(now_active);
  }

  // The utterance as the terminal's output, though no text is inserted:
  // the terminal keeps the screen's rows. Orca 43's terminal script speaks
  // an insertion's string as it is given when the insertion lies on one
  // line of the text (a longer one it reads back from the text, line by
  // line), and presents it, whatever key came before or none, when it ends
  // at the caret. So it is given at the end of the text, its length such
  // that it ends at the caret: zero or less, which no client can take for
  // text that came.
  void Say(const std::string& text) {
    const auto it = shown.find(active);
    if (it == shown.end() || it->second.button) return;
    AtkObject* terminal = it->second.text;
    const NodeData& d = Data(terminal);
    const gint end = gint(d.text.size());
    g_signal_emit_by_name(terminal, "text-insert::system", end, d.caret - end, text.c_str());
  }

  bool Key(const KeyEvent& key) {
    AtkKeyEventStruct event{};
    event.type = key.press ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
    event.state = key.state;
    event.keyval = key.keysym;
    event.length = gint(key.text.size());
    std::string name = key.name;
    event.string = name.data();
    event.keycode = static_cast<guint16>(key.keycode);
    event.timestamp = key.time;
    bool taken = false;
    // A copy: a listener may remove itself.
    const auto listeners = g_key_listeners;
    for (const auto& [id, listener] : listeners) taken = listener.call(&event, listener.data) || taken;
    return taken;
  }
};

Bridge::Bridge(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<Bridge> Bridge::Start(Calls calls) {
  auto impl = std::make_unique<Impl>();
  impl->calls = std::move(calls);
  impl->context = g_main_context_ref(g_main_context_default());
  impl->loop = g_main_loop_new(impl->context, FALSE);
  Impl* raw = impl.get();
  impl->thread = std::thread([raw] { raw->Run(); });
  // Named, so that it can be told from SDL's threads.
  pthread_setname_np(impl->thread.native_handle(), "uzu15-atspi");
  return std::unique_ptr<Bridge>(new Bridge(std::move(impl)));
}

Bridge::~Bridge() {
  // The loop may not have started yet: quit it from within.
  impl_->Post([impl = impl_.get()] { g_main_loop_quit(impl->loop); });
  if (impl_->thread.joinable()) impl_->thread.join();
  g_main_loop_unref(impl_->loop);
  g_main_context_unref(impl_->context);
}

bool Bridge::Ready() const { return impl_->ready; }

void Bridge::Show(std::vector<WindowText> windows, std::uintptr_t active) {
  if (!Ready()) return;
  impl_->Post([impl = impl_.get(), windows = std::move(windows), active] { impl->Show(windows, active); });
}

void Bridge::Say(std::string text) {
  if (!Ready()) return;
  impl_->Post([impl = impl_.get(), text = std::move(text)] { impl->Say(text); });
}

void Bridge::Farewell(std::string text) {
  if (!Ready()) return;
  const std::int64_t said = NowNs();
  // Said on the main window's terminal, a dialog or none being on top.
  impl_->Post([impl = impl_.get(), text = std::move(text)] {
    for (const auto& [id, shown] : impl->shown) {
      if (!shown.button) {
        impl->Activate(id);
        break;
      }
    }
    impl->Say(text);
  });
  constexpr std::int64_t kMs = 1'000'000;
  while (NowNs() - said < 2000 * kMs) {
    const std::int64_t asked = g_text_asked_ns;
    if (asked > said && NowNs() - asked > 300 * kMs) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool Bridge::Key(const KeyEvent& key) {
  if (!Ready()) return false;
  Impl* impl = impl_.get();
  std::uint64_t serial = 0;
  {
    std::lock_guard<std::mutex> lock(impl->mutex);
    serial = ++impl->keys_asked;
  }
  impl->Post([impl, key, serial] {
    const bool taken = impl->Key(key);
    std::lock_guard<std::mutex> lock(impl->mutex);
    impl->keys_answered = serial;
    impl->key_taken = taken;
    impl->answered.notify_all();
  });
  // The listeners answer through the bus at once; should the bus hang, the
  // key is the program's after a while rather than never (and a late
  // answer is no answer to the next key).
  std::unique_lock<std::mutex> lock(impl->mutex);
  const bool in_time =
      impl->answered.wait_for(lock, std::chrono::seconds(1), [impl, serial] { return impl->keys_answered >= serial; });
  return in_time && impl->keys_answered == serial && impl->key_taken;
}

}  // namespace atspi
