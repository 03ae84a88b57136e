#pragma once

#include <string>
#include <vector>

#include "app/LevelChecker.h"

namespace Upright {

// How the play camera frames a level for a person who plays it: the winning schedule the level
// checker finds is played again, and at every rest of it, with the play camera settled on the
// standing bottle, it measures where the bottle and the next two objects ahead fall in pictures of
// the given sizes (within the play area the HUD and a banner leave free). A player must see the
// bottle and the object to jump to whole, and the one after it too when two single jumps reach it
// (PlayFraming::kTwoJumpsAhead); beyond a double-jump gap it is measured and reported.
class LevelFraming {
  public:
    struct Size {
        int width = 720;
        int height = 1280;
    };

    // One picture size over every rest of the run.
    struct Figures {
        Size size;
        int rests = 0;     // rests with an object ahead
        int twoWhole = 0;  // ... of them with the next two (or the last one left) whole
        // Rests from which two single jumps reach the object after the next (or none is left), and of
        // them those with the next two whole.
        int inReach = 0, inReachWhole = 0;
        // The least share in the play area, over the rests, of the bottle, the next object and the
        // one after it (an object wholly out of the picture: 0), and the rest that has it.
        float bottle = 1.0f, next = 1.0f, after = 1.0f;
        std::string bottleAt, nextAt, afterAt;
        std::string inReachMissedAt;  // the first rest in reach whose next two are not both whole
        bool Readable() const { return bottle >= 1.0f && next >= 1.0f && inReachWhole == inReach; }
    };

    struct Report {
        std::string name;
        std::string error;  // the level cannot be measured (not won, no play camera)
        // The band of play at the first rest: shares of the screen from its top edge of the top of
        // the bottle at the top of the highest double jump and of the underside of its block.
        float bandTop = 0.0f, bandBottom = 0.0f;
        std::vector<Figures> figures;  // one per size, in the order given
        bool Readable() const;
        std::string Line() const;
    };

    // The highest double jump a player makes from a standing bottle (the second tap at the top of the
    // first jump) lifts it this far; the camera framing test measures it on the shipped bottle.
    static constexpr float kHighestJumpRise = 2.18f;

    LevelFraming(const LevelChecker& checker, std::vector<Size> sizes);

    Report Measure(const LevelChecker::Target& target) const;

  private:
    const LevelChecker& _checker;
    std::vector<Size> _sizes;
};

}  // namespace Upright
