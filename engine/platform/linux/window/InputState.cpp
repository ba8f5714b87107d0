/*
 * Collects window events into one shared input state and answers the game's questions about keys,
 * mouse, touches, pointer and sticks. Event functions change the current values at once;
 * InputFrameBoundary later copies them to the "before" values, carries out postponed releases and
 * moves the sticks. Pressed and released queries compare the two, so the boundary has to come
 * after the game's reads for the frame, or fresh presses would be lost. Nothing locks the state,
 * so events, queries and the boundary belong on one thread.
 */
#include "InputState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "InputFrameSource.h"
#include "KeyCodes.h"
#include "Window.h"
#include "core/ErrorReport.h"
#include "core/StringFormat.h"

namespace orbix {
namespace {

// Touch id 0 is swapped for this value, because GetRawNextTouchEvent returns 0 to say that there
// are no more touches.
constexpr uint32_t kTouchIdForZero = 0xFFFFFFF;
// Counted in bytes and checked before a character is added, so the buffer can end at up to 1023 +
// 4 = 1027 bytes.
constexpr size_t kCharBufferLimit = 1024;

// A touch starts undecided. Moving past the threshold makes it a drag, even after it was a hold;
// being held for over a second makes it a hold; a release while still undecided makes it a tap.
enum TouchType { kTouchUndecided = 0, kTouchTap = 1, kTouchHold = 2, kTouchDrag = 3 };

// bits holds the current buttons, their state at the last boundary and the taken-by-control mark
// together. wheel is a running total, and wheelBefore is that total at the last boundary.
struct MouseSlot {
    bool exists = false;
    float x = 0, y = 0;
    float wheel = 0, wheelBefore = 0;
    uint32_t bits = 0;
    uint32_t releasePending = 0; // bits to clear at the frame boundary
};

// A released touch keeps its slot until the next boundary, so the game can still read where and
// how it ended. Positions are in virtual units.
struct TouchSlot {
    bool active = false;
    uint32_t id = 0;
    double timePressed = 0;
    float timeHeld = 0;
    float startX = 0, startY = 0, currentX = 0, currentY = 0, lastX = 0, lastY = 0;
    int type = kTouchUndecided;
    bool released = false;
    bool takenByControl = false;
    int value = 0;
};

struct Stick {
    float x = 0, y = 0;
};

struct InputState {
    std::array<uint8_t, kKeyCount> keyNow{}, keyBefore{}, keyReleasePending{};
    int lastKey = 0;
    uint32_t lastChar = 0, lastCharBefore = 0;
    std::string charBuffer;
    std::array<MouseSlot, kMouseCount> mice{};
    int pointerDown = 0, pointerDownBefore = 0;
    float pointerX = 0, pointerY = 0;
    std::array<TouchSlot, kTouchCount> touches{};
    // The squared distance that a touch may move before it is a drag; 36 stands for 6 virtual
    // units.
    int moveThreshold = 36;
    int touchWalkCursor = 0;
    bool touchWalkIncludeUnknown = false;
    int pausedFlag = 0, resumedFlag = 0, resumedThisFrame = 0;
    float mouseMoveX = 0, mouseMoveY = 0;
    bool relativeMouse = false;
    PressTaker pressTaker;
    bool firstResumeSeen = false;
    Stick stick1, stick2;
};

InputState& State() {
    static InputState state;
    return state;
}

// U+20AC, for example, takes the three-byte branch and becomes E2 82 AC. The last branch expects
// at most 0x10FFFF, which CharDown checks beforehand.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Looking up a slot also marks that mouse as existing, so the queries read State().mice directly
// instead.
MouseSlot* Mouse(unsigned index) {
    if (index >= kMouseCount) return nullptr;
    MouseSlot& m = State().mice[index];
    m.exists = true;
    return &m;
}

// A click shorter than a frame stays down until the boundary so the game still sees it, as
// keys do; `alsoReleased` goes with the button (the left button's taken-by-control mark).
void SetMouseButton(unsigned index, uint32_t bit, uint32_t beforeBit, int down, uint32_t alsoReleased = 0) {
    MouseSlot* m = Mouse(index);
    if (!m) return;
    if (down) {
        m->bits |= bit;
        // Pressed again before the boundary: the postponed release must not go through, or the
        // held button would drop.
        m->releasePending &= ~(bit | alsoReleased);
    } else if ((m->bits & bit) && !(m->bits & beforeBit)) {
        m->releasePending |= bit | alsoReleased;
    } else {
        m->bits &= ~(bit | alsoReleased);
    }
}

// Mouse 0's bits for the button queries; none while a control took the press.
uint32_t QueryBits() {
    const MouseSlot& m = State().mice[0];
    if (!m.exists || (m.bits & kMouseTakenByControl)) return 0;
    return m.bits;
}

int Pressed(uint32_t down, uint32_t before) {
    uint32_t b = QueryBits();
    return (b & down) && !(b & before) ? 1 : 0;
}

int Released(uint32_t down, uint32_t before) {
    uint32_t b = QueryBits();
    return (b & before) && !(b & down) ? 1 : 0;
}

// Finds released touches too, until the boundary clears them. Active touches never have id 0, so
// asking for 0 finds nothing.
TouchSlot* FindTouch(uint32_t id) {
    for (TouchSlot& t : State().touches)
        if (t.active && t.id == id) return &t;
    return nullptr;
}

void PointerFollows(const TouchSlot& t) {
    if (t.takenByControl) return;
    State().pointerX = t.currentX;
    State().pointerY = t.currentY;
}

bool TouchCounts(const TouchSlot& t, bool includeUnknown) {
    return t.active && !t.takenByControl && (t.type != kTouchUndecided || includeUnknown);
}

// One key-driven axis of stick 1: moves 1/20 of the way to the held direction, else back to 0.
float SteerAxisTowards(float value, bool negative, bool positive) {
    // Held from rest, the axis goes 0, 0.05, 0.0975 and so on, slowing as it nears the end. Let
    // go, it falls by a fixed 0.05 per call and snaps to 0 once within 0.05, so it cannot swing
    // around the centre.
    if (negative) value += (-1.0f - value) / 20.0f;
    if (positive) value += (1.0f - value) / 20.0f;
    if (!negative && !positive) {
        if (value > 0.05f)
            value -= 0.05f;
        else if (value < -0.05f)
            value += 0.05f;
        else
            value = 0.0f;
    }
    return std::clamp(value, -1.0f, 1.0f);
}

void UpdateStick1(InputState& s) {
    s.stick1.x = SteerAxisTowards(s.stick1.x, s.keyNow[37], s.keyNow[39]);
    s.stick1.y = SteerAxisTowards(s.stick1.y, s.keyNow[38], s.keyNow[40]);
}

void UpdateStick2(InputState& s) {
    const bool shift = s.keyNow[16];
    // Steps scale with the frame time: at 1/60 s a step is 0.05, so one direction takes about 20
    // frames to reach the limit. With shift, both step and limit are halved.
    const float speed = InputFrame().frameTime() * 3.0f * (shift ? 0.5f : 1.0f);
    const float limit = shift ? 0.5f : 1.0f;
    const bool left = s.keyNow[65], right = s.keyNow[68], up = s.keyNow[87], down = s.keyNow[83];
    const bool drivenX = left || right, drivenY = up || down;
    if (left) s.stick2.x -= speed;
    if (right) s.stick2.x += speed;
    if (up) s.stick2.y -= speed;
    if (down) s.stick2.y += speed;
    // An axis without a key shrinks by a fifth per frame when the stick is idle, but only by a
    // tenth while the other axis is driven, which makes turns softer.
    if (!drivenX) s.stick2.x *= drivenY ? 0.9f : 0.8f;
    if (!drivenY) s.stick2.y *= drivenX ? 0.9f : 0.8f;
    const float length = std::sqrt(s.stick2.x * s.stick2.x + s.stick2.y * s.stick2.y);
    // The limit applies to the length, not to each axis: (0.8, 0.8) is about 1.13 long and becomes
    // roughly (0.71, 0.71), so diagonals are no stronger than straight directions.
    if (length > limit) {
        s.stick2.x *= limit / length;
        s.stick2.y *= limit / length;
    }
}

void UpdateTouches(InputState& s) {
    const double now = InputFrame().now();
    for (TouchSlot& t : s.touches) {
        if (!t.active) continue;
        t.timeHeld = static_cast<float>(now - t.timePressed);
        if (t.type == kTouchUndecided && !t.released && t.timeHeld > 1.0f) t.type = kTouchHold;
    }
    // Only touches released since the previous boundary are still here with the mark set;
    // resetting the slot frees it for a new finger.
    for (TouchSlot& t : s.touches)
        if (t.active && t.released) t = TouchSlot{};
}

} // namespace

// Codes outside the key table are reported and dropped. A repeated key-down for a key held across
// a boundary causes no new press, since keyBefore is already 1.
void KeyDown(unsigned code) {
    if (code >= kKeyCount) {
        ReportMessage(Format("KeyDown index out of range: %u", code));
        return;
    }
    InputState& s = State();
    s.lastKey = static_cast<int>(code);
    s.keyNow[code] = 1;
    // Pressed again within the frame it was released in: it is held, not released.
    s.keyReleasePending[code] = 0;
}

// Down and up within one frame: keyNow stays 1 and the key reads as pressed. The boundary then
// sets keyBefore to 1 and keyNow to 0, so it reads as released during the next frame.
void KeyUp(unsigned code) {
    if (code >= kKeyCount) {
        ReportMessage(Format("KeyUp index out of range: %u", code));
        return;
    }
    InputState& s = State();
    // A tap shorter than a frame stays down until the boundary so the game still sees it.
    if (s.keyNow[code] && !s.keyBefore[code])
        s.keyReleasePending[code] = 1;
    else
        s.keyNow[code] = 0;
}

void CharDown(uint32_t codePoint) {
    // Drops control characters and anything past the end of Unicode.
    if (codePoint < 32 || codePoint > 0x10FFFF) return;
    InputState& s = State();
    s.lastCharBefore = 0;
    s.lastChar = codePoint;
    // A full buffer drops the character, though GetLastChar still reports it.
    if (s.charBuffer.size() < kCharBufferLimit) AppendUtf8(s.charBuffer, codePoint);
}

void MouseMove(unsigned index, float px, float py) {
    if (index >= kMouseCount) return;
    InputState& s = State();
    const float vx = InputFrame().toVirtualX(px), vy = InputFrame().toVirtualY(py);
    MouseSlot& m = s.mice[index];
    // The first report from a mouse only records its position; the pointer follows from the next
    // one on. While a control holds the press, the mouse moves but the pointer stays put.
    if (!m.exists) {
        m.exists = true;
    } else if (!(m.bits & kMouseTakenByControl)) {
        s.pointerX = vx;
        s.pointerY = vy;
    }
    m.x = vx;
    m.y = vy;
}

void MouseMoveBy(float dpx, float dpy) {
    InputState& s = State();
    // The mapping to the canvas is a scale and an offset; a difference keeps only the scale.
    s.mouseMoveX += InputFrame().toVirtualX(dpx) - InputFrame().toVirtualX(0);
    // With a scale of 0.5 and an offset of 10, a move of 8 gives 14 - 10 = 4. Moves add up until
    // the boundary sets them back to 0.
    s.mouseMoveY += InputFrame().toVirtualY(dpy) - InputFrame().toVirtualY(0);
}

void MouseLeftButton(unsigned index, int down) {
    SetMouseButton(index, kMouseLeft, kMouseLeftBefore, down, kMouseTakenByControl);
    MouseSlot* m = down ? Mouse(index) : nullptr;
    // The taker is asked about the last recorded position, so a move to the place of the click has
    // to arrive before the button does. If it accepts, the mark hides the button from the queries.
    if (m && State().pressTaker && State().pressTaker(m->x, m->y)) m->bits |= kMouseTakenByControl;
}
void MouseRightButton(unsigned index, int down) {
    SetMouseButton(index, kMouseRight, kMouseRightBefore, down);
}
void MouseMiddleButton(unsigned index, int down) {
    SetMouseButton(index, kMouseMiddle, kMouseMiddleBefore, down);
}
void MouseFourthButton(unsigned index, int down) {
    SetMouseButton(index, kMouseFourth, kMouseFourthBefore, down);
}
void MouseFifthButton(unsigned index, int down) {
    SetMouseButton(index, kMouseFifth, kMouseFifthBefore, down);
}

void MouseWheel(unsigned index, float delta) {
    if (MouseSlot* m = Mouse(index)) m->wheel += delta;
}

void TouchPressed(uint32_t id, float px, float py) {
    if (id == 0) id = kTouchIdForZero;
    InputState& s = State();
    // A press for an id that is already active restarts that touch in its own slot.
    TouchSlot* slot = FindTouch(id);
    if (!slot) {
        // The highest-numbered free slot, so the tenth is preferred.
        for (int i = kTouchCount - 1; i >= 0 && !slot; --i)
            if (!s.touches[i].active) slot = &s.touches[i];
    }
    // With all slots in use the touch is ignored, and its later moves and release find no slot and
    // do nothing.
    if (!slot) return;
    *slot = TouchSlot{};
    slot->active = true;
    slot->id = id;
    slot->timePressed = InputFrame().now();
    slot->startX = slot->currentX = slot->lastX = InputFrame().toVirtualX(px);
    slot->startY = slot->currentY = slot->lastY = InputFrame().toVirtualY(py);
    // Asked before PointerFollows, because a touch taken by a control must not move the pointer.
    slot->takenByControl = s.pressTaker && s.pressTaker(slot->startX, slot->startY);
    PointerFollows(*slot);
}

void TouchMoved(uint32_t id, float px, float py) {
    if (id == 0) id = kTouchIdForZero;
    TouchSlot* t = FindTouch(id);
    if (!t || t->released) return;
    t->lastX = t->currentX;
    t->lastY = t->currentY;
    t->currentX = InputFrame().toVirtualX(px);
    t->currentY = InputFrame().toVirtualY(py);
    const float dx = t->currentX - t->startX, dy = t->currentY - t->startY;
    // Measured from the start point, not the last one, and compared squared to save a root. At the
    // default 36, a move of (4, 4) gives 32 and does not count, while (4, 5) gives 41 and is a
    // drag.
    if (dx * dx + dy * dy > static_cast<float>(State().moveThreshold)) t->type = kTouchDrag;
    PointerFollows(*t);
}

void TouchReleased(uint32_t id, float px, float py) {
    if (id == 0) id = kTouchIdForZero;
    TouchSlot* t = FindTouch(id);
    if (!t) return;
    // A hold or drag keeps its type; only a touch that is still undecided ends as a tap.
    if (t->type == kTouchUndecided) t->type = kTouchTap;
    t->lastX = t->currentX;
    t->lastY = t->currentY;
    t->currentX = InputFrame().toVirtualX(px);
    t->currentY = InputFrame().toVirtualY(py);
    t->released = true;
    t->timeHeld = static_cast<float>(InputFrame().now() - t->timePressed);
    PointerFollows(*t);
}

void AppPaused() {
    State().pausedFlag = 1;
}

void AppResumed() {
    InputState& s = State();
    // The activation that comes with showing the window is not a resume.
    if (!s.firstResumeSeen) {
        s.firstResumeSeen = true;
        return;
    }
    // Two flags with different lifetimes: GetResumed clears the first by reading it, while the
    // second stays until ClearResumedThisFrame.
    s.resumedFlag = 1;
    s.resumedThisFrame = 1;
}

int GetRawKeyState(unsigned code) {
    return code < kKeyCount ? State().keyNow[code] : 0;
}

int GetRawKeyPressed(unsigned code) {
    return code < kKeyCount && State().keyNow[code] && !State().keyBefore[code] ? 1 : 0;
}

int GetRawKeyReleased(unsigned code) {
    return code < kKeyCount && State().keyBefore[code] && !State().keyNow[code] ? 1 : 0;
}

int GetRawLastKey() {
    return State().lastKey;
}

// Reading empties the buffer, so a second call returns only what was typed in between.
// GetCharBufferLength must be asked first, and it counts UTF-8 bytes, not characters.
std::string GetCharBuffer() {
    std::string text;
    text.swap(State().charBuffer);
    return text;
}

int GetCharBufferLength() {
    return static_cast<int>(State().charBuffer.size());
}
uint32_t GetLastChar() {
    return State().lastChar;
}

// pointerDown is worked out at the boundary, so a press shows here one boundary later than in the
// raw mouse queries, and GetPointerPressed holds until the following boundary.
int GetPointerState() {
    return State().pointerDown;
}
int GetPointerPressed() {
    return State().pointerDown && !State().pointerDownBefore ? 1 : 0;
}
float GetPointerX() {
    return State().pointerX;
}
float GetPointerY() {
    return State().pointerY;
}

void SetRawMousePosition(float vx, float vy) {
    if (!WindowHasKeyboardFocus()) return;
    const int px = InputFrame().toScreenX(vx), py = InputFrame().toScreenY(vy);
    WarpPointerInWindow(px, py);
    InputState& s = State();
    MouseSlot& m = s.mice[0];
    m.exists = true;
    // The position is read back from the whole pixel the cursor was sent to, so the stored value
    // matches the cursor and not the unrounded request.
    m.x = InputFrame().toVirtualX(static_cast<float>(px));
    m.y = InputFrame().toVirtualY(static_cast<float>(py));
    if (!(m.bits & kMouseTakenByControl)) {
        s.pointerX = m.x;
        s.pointerY = m.y;
    }
}

void SetRawMouseRelative(int on) {
    const bool accepted = SetRelativePointerMode(on != 0);
    // Remembers what the window accepted, not what was asked for, so GetRawMouseRelative reads 0
    // after a refusal.
    State().relativeMouse = on != 0 && accepted;
}

int GetRawMouseRelative() {
    return State().relativeMouse ? 1 : 0;
}
float GetRawMouseMoveX() {
    return State().mouseMoveX;
}
float GetRawMouseMoveY() {
    return State().mouseMoveY;
}

int GetRawMouseLeftPressed() {
    return Pressed(kMouseLeft, kMouseLeftBefore);
}
int GetRawMouseRightPressed() {
    return Pressed(kMouseRight, kMouseRightBefore);
}
int GetRawMouseMiddlePressed() {
    return Pressed(kMouseMiddle, kMouseMiddleBefore);
}
int GetRawMouseFourthPressed() {
    return Pressed(kMouseFourth, kMouseFourthBefore);
}
int GetRawMouseFifthPressed() {
    return Pressed(kMouseFifth, kMouseFifthBefore);
}
int GetRawMouseLeftReleased() {
    return Released(kMouseLeft, kMouseLeftBefore);
}
int GetRawMouseRightReleased() {
    return Released(kMouseRight, kMouseRightBefore);
}
int GetRawMouseMiddleReleased() {
    return Released(kMouseMiddle, kMouseMiddleBefore);
}
int GetRawMouseFourthReleased() {
    return Released(kMouseFourth, kMouseFourthBefore);
}
int GetRawMouseFifthReleased() {
    return Released(kMouseFifth, kMouseFifthBefore);
}
int GetRawMouseLeftState() {
    return QueryBits() & kMouseLeft ? 1 : 0;
}
int GetRawMouseRightState() {
    return QueryBits() & kMouseRight ? 1 : 0;
}
int GetRawMouseMiddleState() {
    return QueryBits() & kMouseMiddle ? 1 : 0;
}
int GetRawMouseFourthState() {
    return QueryBits() & kMouseFourth ? 1 : 0;
}
int GetRawMouseFifthState() {
    return QueryBits() & kMouseFifth ? 1 : 0;
}
float GetRawMouseX() {
    return State().mice[0].exists ? State().mice[0].x : 0.0f;
}
float GetRawMouseY() {
    return State().mice[0].exists ? State().mice[0].y : 0.0f;
}
float GetRawMouseWheel() {
    return State().mice[0].exists ? State().mice[0].wheel : 0.0f;
}

float GetRawMouseWheelDelta() {
    const MouseSlot& m = State().mice[0];
    return m.exists ? m.wheel - m.wheelBefore : 0.0f;
}

int GetRawTouchCount(int includeUnknown) {
    int count = 0;
    for (const TouchSlot& t : State().touches)
        count += TouchCounts(t, includeUnknown != 0) ? 1 : 0;
    return count;
}

// Starts the walk over the touches and returns the first id. The cursor and the filter live in the
// shared state, so only one walk can be under way at a time.
uint32_t GetRawFirstTouchEvent(int includeUnknown) {
    State().touchWalkCursor = 0;
    State().touchWalkIncludeUnknown = includeUnknown != 0;
    return GetRawNextTouchEvent();
}

uint32_t GetRawNextTouchEvent() {
    InputState& s = State();
    while (s.touchWalkCursor < kTouchCount) {
        // The cursor moves on before the test, so the next call continues after the touch returned
        // here.
        const TouchSlot& t = s.touches[s.touchWalkCursor++];
        if (TouchCounts(t, s.touchWalkIncludeUnknown)) return t.id;
    }
    return 0;
}

float GetRawTouchStartX(uint32_t id) {
    const TouchSlot* t = FindTouch(id);
    return t ? t->startX : 0.0f;
}
float GetRawTouchStartY(uint32_t id) {
    const TouchSlot* t = FindTouch(id);
    return t ? t->startY : 0.0f;
}
float GetRawTouchCurrentX(uint32_t id) {
    const TouchSlot* t = FindTouch(id);
    return t ? t->currentX : 0.0f;
}
float GetRawTouchCurrentY(uint32_t id) {
    const TouchSlot* t = FindTouch(id);
    return t ? t->currentY : 0.0f;
}
float GetRawTouchLastX(uint32_t id) {
    const TouchSlot* t = FindTouch(id);
    return t ? t->lastX : 0.0f;
}
float GetRawTouchLastY(uint32_t id) {
    const TouchSlot* t = FindTouch(id);
    return t ? t->lastY : 0.0f;
}
float GetRawTouchTime(uint32_t id) {
    const TouchSlot* t = FindTouch(id);
    return t ? t->timeHeld : 0.0f;
}
int GetRawTouchType(uint32_t id) {
    const TouchSlot* t = FindTouch(id);
    return t ? t->type : 0;
}
// An id that is no longer known counts as released, so a loop waiting for the release ends even
// after the slot was cleared.
int GetRawTouchReleased(uint32_t id) {
    const TouchSlot* t = FindTouch(id);
    return t ? (t->released ? 1 : 0) : 1;
}
int GetRawTouchValue(uint32_t id) {
    const TouchSlot* t = FindTouch(id);
    return t ? t->value : 0;
}

void SetRawTouchValue(uint32_t id, int value) {
    if (TouchSlot* t = FindTouch(id)) t->value = value;
}

void SetRawTouchMoveSensitivity(int distance) {
    // Stored squared to match the comparison in TouchMoved, so a negative distance acts like a
    // positive one.
    State().moveThreshold = distance * distance;
}

int GetPaused() {
    // Reading clears the flag, so each pause is reported to one caller only; several pauses before
    // a read count as one.
    return std::exchange(State().pausedFlag, 0);
}
int GetResumed() {
    return std::exchange(State().resumedFlag, 0);
}
int GetResumedThisFrame() {
    return State().resumedThisFrame;
}
void ClearResumedThisFrame() {
    State().resumedThisFrame = 0;
}

float GetDirectionX() {
    return State().stick1.x;
}
float GetDirectionY() {
    return State().stick1.y;
}

float GetDirectionSpeed() {
    const Stick& s = State().stick1;
    // The axes are clamped separately, so a full diagonal can come close to 1.41 here.
    return std::sqrt(s.x * s.x + s.y * s.y);
}

float GetDirectionAngle() {
    const Stick& s = State().stick1;
    // A centred stick gives 0, the same as straight up, so check GetDirectionSpeed to tell them
    // apart.
    if (s.x == 0.0f) return s.y > 0.0f ? 180.0f : 0.0f;
    // Compass bearing: clockwise from up, where up is negative y.
    float angle = std::atan2(s.x, -s.y) * 180.0f / 3.14159265f;
    // Right is 90; left comes out of atan2 as -90 and becomes 270.
    return angle < 0.0f ? angle + 360.0f : angle;
}

float KeyboardStickX() {
    return State().stick2.x;
}
float KeyboardStickY() {
    return State().stick2.y;
}

void InputFrameBoundary() {
    InputState& s = State();
    // The sticks read the keys before postponed releases are carried out below, so a tap shorter
    // than a frame still moves them one step.
    UpdateStick1(s);
    UpdateStick2(s);

    s.pointerDownBefore = s.pointerDown;
    const MouseSlot& m0 = s.mice[0];
    // A click shorter than a frame still has its bit here, since the release waits for the loop
    // below, so the pointer reads as down for one frame.
    bool down = m0.exists && (m0.bits & kMouseLeft) && !(m0.bits & kMouseTakenByControl);
    for (const TouchSlot& t : s.touches)
        down = down || (t.active && !t.released);
    s.pointerDown = down ? 1 : 0;

    UpdateTouches(s);

    for (MouseSlot& m : s.mice) {
        // The "before" bits are rebuilt while a postponed release still shows as down, and only
        // then is the button cleared. A short left click thus ends with kMouseLeftBefore alone,
        // which reads as released until the next boundary; in the other order that release would
        // never be seen.
        m.bits &= ~(kMouseLeftBefore | kMouseRightBefore | kMouseMiddleBefore | kMouseFourthBefore |
                    kMouseFifthBefore);
        if (m.bits & kMouseLeft) m.bits |= kMouseLeftBefore;
        if (m.bits & kMouseRight) m.bits |= kMouseRightBefore;
        if (m.bits & kMouseMiddle) m.bits |= kMouseMiddleBefore;
        if (m.bits & kMouseFourth) m.bits |= kMouseFourthBefore;
        if (m.bits & kMouseFifth) m.bits |= kMouseFifthBefore;
        m.bits &= ~m.releasePending;
        m.releasePending = 0;
        m.wheelBefore = m.wheel;
    }

    s.lastCharBefore = s.lastChar;
    s.mouseMoveX = s.mouseMoveY = 0;

    for (unsigned code = 0; code < kKeyCount; ++code) {
        // The same order as for the buttons: copy first, then carry out the postponed release.
        s.keyBefore[code] = s.keyNow[code];
        if (s.keyReleasePending[code]) {
            s.keyNow[code] = 0;
            s.keyReleasePending[code] = 0;
        }
    }
}

// Bit i of sidesDown stands for the key code kKeyLeftShift + i, so the six codes must be
// consecutive. Keys recorded as down but missing from the mask go through KeyUp, which keeps a
// press shorter than a frame visible.
void ReleaseModifierSidesUp(int sidesDown) {
    for (int i = 0; i < 6; ++i) {
        const unsigned code = static_cast<unsigned>(kKeyLeftShift + i);
        if (!(sidesDown & (1 << i)) && State().keyNow[code]) KeyUp(code);
    }
}

void SetPressTaker(PressTaker taker) {
    State().pressTaker = std::move(taker);
}

void ResetInputState() {
    // Has to come first: the flag that says relative mode is on is wiped by the reset below.
    if (State().relativeMouse) SetRelativePointerMode(false);
    // The press taker is set from outside and has to survive, so it is moved out before the state
    // is replaced and put back afterwards.
    PressTaker taker = std::move(State().pressTaker);
    State() = InputState{};
    State().pressTaker = std::move(taker);
    // Marks the main mouse as present, so its very first move already carries the pointer along.
    State().mice[0].exists = true;
}

} // namespace orbix
