#pragma once
// What the server client needs of the local player: the name and looks the
// server should show, the platform's user name, and where the server's rating
// goes. The player's profile provides it.

#include <string>

namespace game {

class OnlinePlayer {
public:
    struct Looks {
        std::string player_name;
        int frame = 0;
        int banner_flair = 0;
        int name_color = 0;
        int avatar = 0;
        int level = 1;
        friend bool operator==(const Looks&, const Looks&) = default;
    };

    virtual ~OnlinePlayer() = default;

    // The display name and the chosen cosmetics.
    virtual Looks looks() const = 0;
    // The platform's user name; empty when there is none.
    virtual std::string username() const = 0;
    // The server is the authority for the rating.
    virtual void set_ratings(int elo, int highest_elo) = 0;
    // Records a wish for the full game (the first one grants unlock keys).
    virtual void wishlist() {}
};

}  // namespace game
