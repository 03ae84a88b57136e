#pragma once

#include <filesystem>

namespace engine {
class World;
}

namespace Upright {

// How the platform's stand-ins behave for one run, so that a developer can see the game with no
// advert to show, a network that fails or crawls, or no network at all (the command line's options).
struct StandInOptions {
    bool adsNoFill = false;        // no load is answered with an advert
    bool adsFail = false;          // every load and every show fails
    bool slowNetwork = false;      // every advert load and the remote configuration take kSlowSeconds
    bool offline = false;          // the device reports no network; nothing is fetched
    bool consentRequired = false;  // the consent service asks for its form (two buttons on the screen)
    bool consentFails = false;     // the consent information cannot be updated
    bool consentNoAnswer = false;  // the consent service never answers its update
    // Non-empty: the remote configuration is read from this JSON file instead of the address of the
    // service settings (the same object a web server would serve).
    std::filesystem::path remoteConfigFile{};
    // Non-empty: when the service settings give no address, the remote values are read from this file,
    // standing in for the studio's service (a player's window, so that adverts show).
    std::filesystem::path remoteConfigWithoutUrl{};
    // A full-screen advert stays until the player closes it (a player's window, with the advert
    // card's close button), as on a phone; otherwise it closes itself once it has played.
    bool adsClosedByPlayer = false;

    static constexpr double kSlowSeconds = 8.0;

    // On the world's services, before the scene loads.
    void ApplyTo(engine::World& world) const;
};

}  // namespace Upright
