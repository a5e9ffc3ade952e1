// Text an input method commits whole reaches a control's OnKeyPress character by character,
// as typed keys do. A handler that refuses a key with a message asks here whether to say so:
// for a key typed alone always, for a committed text once (its first refused character), so
// that a word of several characters brings one message, not one for each.
#pragma once

bool SayKeyRefusal();
