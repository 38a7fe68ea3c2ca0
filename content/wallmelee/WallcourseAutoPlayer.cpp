/*
 * Counts the frames the start panel stays active and taps once when the count reaches the delay; a
 * hidden panel resets the count for its next showing.
 */
#include "content/wallmelee/WallcourseAutoPlayer.h"

#include "core/TapStartShow.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace content {

void WallcourseAutoPlayer::update() {
  if (!finger_) finger_.emplace(scene().input());
  const bool panelShown = TapStartShow::singleton && TapStartShow::singleton->gameObject().activeInHierarchy();
  panelFrames_ = panelShown ? panelFrames_ + 1 : 0;
  if (panelFrames_ == tapDelayFrames && !finger_->busy()) finger_->tap(tapAt);
  finger_->update();
}

}  // namespace content
