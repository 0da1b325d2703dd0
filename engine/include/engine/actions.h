#pragma once
// Every ready-made action. Run one with node->runAction(...); the action
// manager steps it each frame, and an interval action's last update is
// exactly t = 1.
//
// Writing a custom timed action: derive from ActionInterval, give it a
// create() that calls initWithDuration and autoreleases, and override
// update(t) (t runs from 0 to 1), startWithTarget (read the start state,
// after calling the base), clone() and reverse(). For example, a label that
// counts from one number to another:
//
//   class CountTo : public ActionInterval {
//    public:
//     static CountTo* create(float duration, float from, float to) {
//       auto* action = new CountTo(from, to);
//       action->initWithDuration(duration);
//       action->autorelease();
//       return action;
//     }
//     CountTo* clone() const override { return create(getDuration(), from_, to_); }
//     CountTo* reverse() const override { return create(getDuration(), to_, from_); }
//     void update(float t) override {
//       if (auto* label = dynamic_cast<TextLabel*>(getTarget()))
//         label->setString(std::to_string(static_cast<int>(from_ + t * (to_ - from_))));
//     }
//    private:
//     CountTo(float from, float to) : from_(from), to_(to) {}
//     float from_, to_;
//   };

#include "engine/actions/compose.h"
#include "engine/actions/ease.h"
#include "engine/actions/fade.h"
#include "engine/actions/instant.h"
#include "engine/actions/move.h"
#include "engine/actions/progress.h"
#include "engine/actions/transform.h"
