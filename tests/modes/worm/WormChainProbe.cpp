/*
 * Prints each segment's position and up vector after a worm grown toward six has run sixty more
 * frames; nothing is asserted.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "WormFixture.h"
TEST(WormProbe, Positions) {
  WormFixture w;
  w.play();
  w.settle(6);
  w.frames(60);
  for (BodySeg2* s : w.worm->GetBodySeg2List()) {
    auto p = s->transform().position();
    auto u = s->transform().up();
    std::printf("tag %d pos %.2f %.2f %.2f up %.2f %.2f %.2f\n", s->indexTag, p.x, p.y, p.z, u.x, u.y, u.z);
  }
}
