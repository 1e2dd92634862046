#pragma once
// How an encode or decode run ended, for the caller that has to tell it on (the batch
// mode's exit code). What the user saw and what is left on disk follow from the run itself.
namespace wex {

enum class RunOutcome {
  kCompleted,      // finished, the source erased if asked
  kRefused,        // not started or stopped before the body: no password, open error,
                   // overwrite declined, same file, Cancel at a warning, unusable stored name
  kAborted,        // ESC during the body
  kWrongPassword,  // the check bytes disagreed (normal mode)
  kAltered,        // the checksum disagreed or the container ended early
  kNotErased,      // finished, but the erase that was asked for refused to destroy a
                   // source that was changed, linked, replaced or not writable
  kEraseFailed,    // finished, but a step of the erase that was asked for failed
};

}  // namespace wex
