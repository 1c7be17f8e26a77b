#pragma once
// Bundle pictures decoded ahead. Image::named decodes a picture at its first use on the thread that
// asks; a screen known to come next has its pictures decoded on a background worker instead, so
// that building it on the main thread finds them in the name cache. The cache decodes each name
// once: a thread asking for a picture another thread is decoding waits for that picture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

// Decodes the named pictures (as Image::named) on a background worker. Only for pictures the next
// screen shows: each is kept for the life of the process, as at its first use.
void preloadNamedImages(std::vector<std::string> names);

// What the name cache does with a name: decodes its bundle file, or waits for another thread that
// is decoding it.
enum class NamedImageEvent { Decoding, Waiting };
// Tells the observer (on the thread concerned) of each decoding and each wait of the name cache;
// for tests of its threads. A process reset removes it.
void observeNamedImages(std::function<void(std::string_view name, NamedImageEvent event)> observer);

}  // namespace gfx
