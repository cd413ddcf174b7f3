#pragma once
// The player's text size: every label and caption is set this many times larger than its
// content asks (1, 1.25 or 1.5 by the settings). Labels that would then outgrow their box are
// set smaller again, down to their own size, so a layout holds (Text).

namespace upshot::TextScale {

/// The factor in force (1 by default).
float Factor();
/// Sets it (clamped to 1..2); labels are set again at their next draw.
void Set(float factor);

}  // namespace upshot::TextScale
