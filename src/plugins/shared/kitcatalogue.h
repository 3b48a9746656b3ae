#pragma once

namespace kit
{

// Installs the kit's own catalogue once per process, by whichever terminal or kit text comes
// first: the kit is linked into every terminal module, its texts are translated in one place.
void installCatalogue();

} // namespace kit
