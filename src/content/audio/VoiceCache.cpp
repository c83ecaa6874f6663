/*
 * Looks notes up by their exact float values and renders on a miss.
 */
#include "content/audio/VoiceCache.h"

namespace content {

std::span<const float> VoiceCache::Get(Instrument instrument, const Note& note) {
    const Key key{instrument, note.seconds, note.frequency, note.velocity};
    auto found = voices_.find(key);
    if (found == voices_.end()) found = voices_.emplace(key, RenderNote(instrument, note)).first;
    // Map entries never move, so earlier spans survive later insertions.
    return found->second;
}

}  // namespace content
