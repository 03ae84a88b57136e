#pragma once

namespace Upright {

// Hands the toolkit's advert managers what they need of this game: the remote values the
// FirebaseManager holds and the analytics events of GameAnalyticManager. Done with the type
// registration, before any scene loads.
void ConnectAdsToGame();

}  // namespace Upright
