/*
 * Plays a queue of events, pauses and actions back as terminal input. The Push methods append to
 * the queue and WaitInput takes from its front, so items come out in the order pushed. The clock
 * is a counter that moves only as waits use up pauses; real time plays no part.
 */
#include "platform/terminal/scripted_backend.h"

#include <cassert>

#include "platform/input/keys.h"

namespace wex {

namespace {
// A program that only polls an empty script this often is spinning: fail it.
constexpr long kMaxEmptyPolls = 10'000'000;
}  // namespace

void ScriptedBackend::Push(InputEvent event) {
  script_.emplace_back(std::in_place_type<InputEvent>, event);
}

void ScriptedBackend::PushPause(int ms) {
  script_.emplace_back(std::in_place_type<Pause>, Pause{ms});
}

void ScriptedBackend::PushText(std::string_view cp437) {
  for (char c : cp437) {
    const auto b = uint8_t(c);
    if (b == 13) Push(keys::Enter);
    else if (b == 27) Push(keys::Esc);
    else if (b == 8) Push(keys::Backspace);
    else if (b == 9) Push(keys::Tab);
    else Push(keys::Char(b));
  }
}

void ScriptedBackend::PushMouse(InputKind kind, int x, int y, uint8_t buttons, bool doubleClick) {
  Push(InputEvent::OfMouse(kind, MouseInput{x, y, buttons, doubleClick}));
}

void ScriptedBackend::PushClick(int x, int y) {
  PushMouse(InputKind::MouseDown, x, y, kLeftButton);
  PushMouse(InputKind::MouseUp, x, y, 0);
}

void ScriptedBackend::PushWheel(int x, int y, int notch) {
  Push(InputEvent::OfMouse(InputKind::MouseWheel, MouseInput{x, y, 0, false, int8_t(notch)}));
}

std::optional<InputEvent> ScriptedBackend::WaitInput(int timeoutMs) {
  Flush();
  while (!script_.empty()) {
    if (auto* pause = std::get_if<Pause>(&script_.front())) {
      // With a pause of 50 and waits of 20, two waits return nothing and leave 30, then 10; the
      // third passes the last 10 and goes on to the next item.
      if (timeoutMs >= 0 && pause->ms > timeoutMs) {
        // The limit runs out inside the pause.
        pause->ms -= timeoutMs;
        nowMs_ += timeoutMs;
        // A zero wait takes nothing off the pause, so only this count ends endless polling.
        if (timeoutMs == 0 && ++emptyPolls_ >= kMaxEmptyPolls) throw ScriptExhausted();
        return std::nullopt;
      }
      nowMs_ += pause->ms;
      script_.pop_front();
      continue;
    }
    Item item = std::move(script_.front());
    // Removed before it runs, so an action finds only the later items in the queue and can push
    // more.
    script_.pop_front();
    if (auto* action = std::get_if<std::function<void()>>(&item)) {
      (*action)();
      continue;
    }
    emptyPolls_ = 0;
    return std::get<InputEvent>(item);
  }
  if (timeoutMs == 0 && ++emptyPolls_ < kMaxEmptyPolls) return std::nullopt;
  throw ScriptExhausted();
}

void ScriptedBackend::Suspend() {
  assert(!suspended_);
  suspended_ = true;
  ++suspends_;
}

void ScriptedBackend::SuspendOnScreen() {
  Suspend();
  // A copy, because screen_ refers to the live buffer, which can change afterwards.
  childScreen_ = screen_;
  ++screenSuspends_;
}

void ScriptedBackend::Resume() {
  assert(suspended_);
  suspended_ = false;
}

}  // namespace wex
