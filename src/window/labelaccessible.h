#pragma once

namespace velkaro {

// Lets screen readers read our painted labels: their accessible name is the
// caption, unless the label has an accessible name of its own.
void installLabelAccessibility();

} // namespace velkaro
