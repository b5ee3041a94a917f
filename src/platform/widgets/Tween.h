#pragma once
#include "platform/core/GameObject.h"
#include "platform/widgets/CallbackList.h"
#include "platform/widgets/WidgetFields.h"

namespace ph {

/// Animates one property of its object from `from` to `to` (TweenPosition, TweenScale,
/// TweenRotation, TweenAlpha). It runs while enabled, in scaled time unless told otherwise, ticked
/// by the widget service after the scheduled calls of the frame (frame step 7).
///
/// A run waits `delay` seconds, then goes over `duration` seconds: "once" stops at the end, turns
/// itself off and runs `onFinished`; "loop" starts over; "pingpong" goes back and forth (neither
/// of those finishes). When a run starts the property jumps to its start value. Disabling pauses;
/// enabling again resumes, or plays again from the start when the last run had finished.
/// playForward / playReverse run towards `to` / `from` from where the tween is now, or from the
/// far end when it already stands at that end.
class Tween : public Component {
public:
    enum class Style { Once, Loop, PingPong };
    enum class Ease { Linear, EaseIn, EaseOut, EaseInOut };

    float duration = 1.0f;       ///< seconds from `from` to `to`
    float delay = 0.0f;          ///< seconds before each run starts
    Style style = Style::Once;   ///< "once", "loop" or "pingpong"
    Ease easing = Ease::Linear;  ///< "linear", "easeIn", "easeOut" or "easeInOut"
    bool ignoreTimeScale = false;  ///< run in unscaled time (menus over a paused game)
    CallbackList onFinished;     ///< after a "once" run reached its end

    void fields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    /// Plays towards `to`.
    void playForward() { play(true); }
    /// Plays towards `from`.
    void playReverse() { play(false); }
    void play(bool forward);
    /// Puts the tween at the start of its direction (with its delay) and applies that value.
    void resetToBeginning();
    /// Stops the tween and puts its object back at `from`; enabling it again plays forward from there.
    void rewind();
    /// Removes the tween from its object (at the end of the frame); it stops at once.
    void remove();

    /// Progress from `from` (0) to `to` (1), before easing.
    [[nodiscard]] float factor() const noexcept { return factor_; }
    /// True while the tween runs towards `to`.
    [[nodiscard]] bool forward() const noexcept { return direction_ > 0; }
    /// True once a "once" run reached its end (until it plays again).
    [[nodiscard]] bool finished() const noexcept { return finished_; }

    /// Advances by `scaledDt` seconds of scaled time (the service calls it each frame).
    void tick(float scaledDt, float unscaledDt);

protected:
    /// Applies the property at an eased progress (0 is `from`, 1 is `to`).
    virtual void sample(float t) = 0;
    void baseFields(Fields& f);

    /// The tween of type T on the object (added when missing), set to run once from where the
    /// object is now over `duration` seconds; the caller sets from/to, then calls start().
    template <class T>
    static T& prepare(GameObject& obj, float duration) {
        T* t = obj.getComponent<T>();
        if (!t) t = obj.addComponent<T>();
        t->duration = duration;
        t->style = Style::Once;
        t->direction_ = 1;
        return *t;
    }
    /// Starts a prepared tween from its beginning.
    void start();

private:
    [[nodiscard]] float eased(float t) const noexcept;
    float factor_ = 0.0f;
    int direction_ = 1;
    float delayLeft_ = 0.0f;
    bool begun_ = false;
    bool finished_ = false;
};

template <>
struct EnumNames<Tween::Style> {
    static constexpr std::pair<Tween::Style, const char*> values[] = {
        {Tween::Style::Once, "once"}, {Tween::Style::Loop, "loop"}, {Tween::Style::PingPong, "pingpong"}};
};
template <>
struct EnumNames<Tween::Ease> {
    static constexpr std::pair<Tween::Ease, const char*> values[] = {{Tween::Ease::Linear, "linear"},
                                                                     {Tween::Ease::EaseIn, "easeIn"},
                                                                     {Tween::Ease::EaseOut, "easeOut"},
                                                                     {Tween::Ease::EaseInOut, "easeInOut"}};
};

}  // namespace ph
