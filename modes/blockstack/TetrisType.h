#pragma once
// The role of a block in its field's queue. A block moves Wait -> Far -> Base -> Ground and never back,
// except that a field's level set-up puts its two starting blocks back to Base and Far.

#include <cstdint>

enum class TetrisType : int32_t {
  Ground = 0,  ///< joined the line; no longer acts
  Base = 1,    ///< the front block of the line (at most one per field)
  Far = 2,     ///< the block flying toward the base
  Wait = 3,    ///< queued in the column above the field
};
