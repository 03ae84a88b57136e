/*
 * Gives each kind of recorded call its name as text. The switch has no default, so a compiler can
 * warn when a new kind is left out.
 */
#include "engine/audio/AudioCommand.h"

namespace engine {

const char* ToString(AudioCommand::Kind kind) {
    switch (kind) {
        case AudioCommand::Kind::Start:
            return "Start";
        case AudioCommand::Kind::Stop:
            return "Stop";
        case AudioCommand::Kind::Pause:
            return "Pause";
        case AudioCommand::Kind::Resume:
            return "Resume";
        case AudioCommand::Kind::SetGain:
            return "SetGain";
        case AudioCommand::Kind::SetLoop:
            return "SetLoop";
    }
    return "?";
}

}  // namespace engine
