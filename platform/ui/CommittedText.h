// Text that comes in whole (an input method's commit, a paste, a drop) reaches a control's
// OnKeyPress character by character, as typed keys do. A handler that refuses a key with a
// message asks here whether to say so: for a key typed alone always, for a text that came in
// whole once (its first refused character), so that a word of several characters brings one
// message, not one for each.
#pragma once

bool SayKeyRefusal();
