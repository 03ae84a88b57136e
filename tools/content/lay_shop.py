#!/usr/bin/env python3
"""Writes the skin shop's screen layouts into content/ui/: the shop (ui/shop), its two cell
templates (ui/shop_skin_item, ui/shop_trail_item, which differ only in _isTrailItem) and the
notification popup (ui/popup_notify).

Run from anywhere: python3 tools/content/lay_shop.py

Running it again gives the same files. Layouts are in reference pixels of the 720 x 1280 canvas
(y up); the icons the images name ("sprites/...") are painted by the game from the bottle's skins
and trails when the shop is first shown.
"""

import os

from generate_visuals import dumps

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

WHITE = [1, 1, 1, 1]
INK = [0.12, 0.1, 0.22, 1]
PANEL = [0.13, 0.16, 0.3, 1]
CELL = [0.93, 0.94, 0.98, 1]
GOLD = [1, 0.82, 0.2, 1]
BADGE_RED = [0.92, 0.18, 0.22, 1]
GREEN = [0.24, 0.74, 0.36, 1]
GREY = [0.5, 0.52, 0.58, 1]
VIOLET = [0.55, 0.36, 0.95, 1]
PRESSED = {"_pressedColor": [0.82, 0.82, 0.82, 1], "_pressedScale": 0.93}

def write(key, root):
    path = os.path.join(CONTENT, key + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps({"version": 1, "root": root}) + "\n")


# ----------------------------------------------------------------------------------- elements


def rect(anchor_min, anchor_max, pivot, size):
    return {"type": "RectTransform",
            "fields": {"_anchorMin": anchor_min, "_anchorMax": anchor_max, "_pivot": pivot, "_sizeDelta": size}}


def stretch(inset=0):
    return rect([0, 0], [1, 1], [0.5, 0.5], [-2 * inset, -2 * inset])


def at(anchor, size, pivot=None):
    return rect(anchor, anchor, pivot or [0.5, 0.5], size)


def image(color, radius=0, raycast=False, border=0, border_color=None, sprite=None, preserve=False):
    fields = {"_color": color, "_cornerRadius": radius, "_raycastTarget": raycast}
    if border:
        fields["_borderWidth"] = border
        fields["_borderColor"] = border_color or WHITE
    if sprite:
        fields["_sprite"] = sprite
        fields["_preserveAspect"] = preserve
    return {"type": "Image", "fields": fields}


def text(value, size, color=None, fmt=None, outline=True):
    fields = {"_text": value, "_fontSize": size, "_color": color or WHITE}
    if outline:
        fields["_outlineColor"] = [0, 0, 0, 0.5]
        fields["_shadowColor"] = [0, 0, 0, 0.3]
    if fmt:
        fields["_format"] = fmt
    fields["_shrinkToFit"] = True
    return {"type": "Text", "fields": fields}


def button(**fields):
    return {"type": "Button", "fields": dict(PRESSED, **fields)}


def obj(name, components, children=None, oid=None, position=None, active=None):
    entry = {}
    if oid:
        entry["id"] = oid
    entry["name"] = name
    if active is not None:
        entry["active"] = active
    if position:
        entry["position"] = [position[0], position[1], 0]
    entry["components"] = components
    if children:
        entry["children"] = children
    return entry


def label(value, size, color=None, oid=None, fmt=None):
    return obj("Label", [stretch(), text(value, size, color, fmt)], oid=oid)


def badge(oid, position):
    """The red dot with an exclamation mark that says something is waiting."""
    return obj("Notify", [at([1, 1], [50, 50]), image(BADGE_RED, 25, border=4)],
               [label("!", 36)], oid=oid, position=position)


# ----------------------------------------------------------------------------------- the cell


def icon_rect():
    """The icons are square; the advert badge lies over the icon's foot."""
    return at([0.5, 0.5], [132, 132])


def item(is_trail):
    locked = obj("Locked", [stretch()], [
        obj("IconLock", [icon_rect(), image([0.52, 0.52, 0.6, 1], sprite="", preserve=True)], oid="iconLock",
            position=[0, 6]),
        obj("Shade", [stretch(), image([0.1, 0.1, 0.2, 0.25], 22)]),
        obj("Padlock", [at([0.5, 0.5], [64, 64]), image(WHITE, sprite="sprites/shop/lock", preserve=True)],
            position=[0, 10]),
        obj("AdsBadge", [at([0.5, 0], [124, 46], [0.5, 0]), image(VIOLET, 23, True, 3), button()], [
            obj("AdsIcon", [at([0, 0.5], [30, 30]), image(WHITE, sprite="sprites/shop/play", preserve=True)],
                oid="iconAds", position=[26, 0]),
            obj("Count", [rect([0, 0], [1, 1], [0, 0.5], [-44, 0]), text("x0", 30, fmt="x{0}")],
                oid="adsCount", position=[44, 0]),
        ], oid="adsBadge", position=[0, 6]),
    ], oid="locked")
    unlocked = obj("Unlocked", [stretch()], [
        obj("Icon", [icon_rect(), image(WHITE, sprite="", preserve=True)], oid="icon", position=[0, 6]),
    ], oid="unlocked")
    selected = obj("Selected", [rect([0, 0], [1, 1], [0.5, 0.5], [10, 10]),
                                image([1, 1, 1, 0], 28, border=7, border_color=GOLD)],
                   oid="selected", active=False)
    return obj("Trail Item" if is_trail else "Skin Item", [
        at([0, 1], [150, 152], [0, 1]),
        image(CELL, 24, True, 3, [1, 1, 1, 0.9]),
        button(_pressedScale=0.95),
        {"type": "SkinItemUI", "fields": {
            "_isTrailItem": is_trail, "_btnItem": {"ref": "cell"}, "_btnAds": {"ref": "adsBadge"},
            "_icon": {"ref": "icon"}, "_iconLock": {"ref": "iconLock"}, "_iconAds": {"ref": "iconAds"},
            "_selectedObj": {"ref": "selected"}, "_unlockObj": {"ref": "unlocked"}, "_lockObj": {"ref": "locked"},
            "_txtAdsCount": {"ref": "adsCount"}}},
    ], [unlocked, locked, selected], oid="cell")


# ----------------------------------------------------------------------------------- the shop

# The panel's top stays this far below the top of the safe area, where it leaves the bottle in view;
# its bottom sits on the safe area's bottom edge (above the advert banner while one shows), sunk a
# little to hide its rounded lower corners. On the reference screen it is 800 pixels tall.
PANEL_TOP_GAP = 490
PANEL_SINK = 10
TABS_HEIGHT = 130
BUTTONS_HEIGHT = 160


def tab(name, oid, focus_id, label_id, title, extra=None):
    return obj(name, [at([0.5, 1], [300, 92]), image([0.2, 0.24, 0.42, 1], 26, True), button()], [
        obj("Focus", [stretch(), image([0.98, 0.55, 0.2, 1], 26, border=4)], oid=focus_id),
        label(title, 42, oid=label_id),
    ] + (extra or []), oid=oid)


def grid(name, oid, scroll_id, content_id, with_group):
    components = [
        rect([0, 0], [1, 1], [0.5, 0.5], [-30, -(TABS_HEIGHT + BUTTONS_HEIGHT)]),
        image([0.09, 0.11, 0.22, 1], 24, True),
        {"type": "RectMask"},
        {"type": "ScrollRect", "id": scroll_id, "fields": {"_content": {"ref": content_id}}},
    ]
    if with_group:
        components.append({"type": "CanvasGroup", "fields": {"_blocksRaycasts": True}})
    content = obj("Content", [
        rect([0, 1], [1, 1], [0.5, 1], [0, 0]),
        {"type": "GridLayout", "fields": {"_cellSize": [150, 152], "_spacing": [14, 12], "_padding": [16, 16, 14, 14],
                                          "_columns": 4, "_fitHeight": True, "_centerRows": True}},
    ], oid=content_id)
    return obj(name, components, [content], oid=oid, position=[0, (BUTTONS_HEIGHT - TABS_HEIGHT) / 2])


def shop():
    # The main screen stays over every screen with its coin total at the top left and its settings
    # button at the top right: the shop's title goes between them and its close button below the
    # coin total, and the shop shows no coin total of its own.
    close = obj("Close", [at([0, 1], [96, 96]), image([0.92, 0.3, 0.3, 1], 48, True, 5), button()],
                [label("X", 52)], oid="close", position=[72, -190])
    title = obj("Title", [at([0.5, 1], [300, 90]), text("SHOP", 64, [1, 0.97, 0.88, 1])], position=[0, -72])
    random_label = [
        obj("Label", [rect([0, 0.5], [1, 1], [0.5, 0.5], [0, 0]), text("RANDOM", 38)], position=[0, -4]),
        obj("Price", [rect([0, 0], [1, 0.5], [0.5, 0.5], [0, 0])], [
            obj("Coin", [at([0.5, 0.5], [34, 34]), image(WHITE, sprite="sprites/shop/coin", preserve=True)],
                position=[-52, 4]),
            obj("Amount", [at([0.5, 0.5], [100, 40]), text("1000", 34)], position=[18, 4]),
        ]),
    ]
    buttons = [
        obj("RandomUnlock", [at([0.5, 0], [330, 112], [0.5, 0]), image(GREEN, 34, True, 5), button()],
            random_label + [badge("notifyRandom", [-8, -8])], oid="randomEnable", position=[-150, 26]),
        obj("RandomUnlockDisabled", [at([0.5, 0], [330, 112], [0.5, 0]), image(GREY, 34, True, 5), button()],
            [dict(e) for e in random_label], oid="randomDisable", position=[-150, 26], active=False),
        obj("FreeCoins", [at([0.5, 0], [250, 112], [0.5, 0]), image(VIOLET, 34, True, 5), button()], [
            obj("Label", [rect([0, 0.5], [1, 1], [0.5, 0.5], [0, 0]), text("+850", 40)], position=[0, -4]),
            obj("Free", [rect([0, 0], [1, 0.5], [0.5, 0.5], [0, 0])], [
                obj("Play", [at([0.5, 0.5], [30, 30]), image(WHITE, sprite="sprites/shop/play", preserve=True)],
                    position=[-50, 4]),
                obj("Text", [at([0.5, 0.5], [110, 40]), text("FREE", 32)], position=[16, 4]),
            ]),
        ], oid="adsReward", position=[170, 26]),
    ]
    # Over the trail tab, not inside it: a tap on the lock must not reach the tab's button.
    trail_lock = obj("TrailTabLock", [at([0.5, 1], [300, 92]), image([0.06, 0.07, 0.14, 0.78], 26, True)], [
        obj("Padlock", [at([0.5, 0.5], [60, 60]), image(WHITE, sprite="sprites/shop/lock", preserve=True)]),
    ], oid="tabTrailLock")
    panel_rect = rect([0, 0], [1, 1], [0.5, 0], [0, PANEL_SINK - PANEL_TOP_GAP])
    panel = obj("Panel", [panel_rect, image(PANEL, 44, True, 5, [1, 1, 1, 0.85])], [
        tab("SkinTab", "tabSkin", "skinFocus", "skinTitle", "SKINS"),
        tab("TrailTab", "tabTrail", "trailFocus", "trailTitle", "TRAILS", [badge("notifyTrail", [-8, -8])]),
        trail_lock,
        grid("SkinList", "skinList", "skinScroll", "skinContent", True),
        grid("TrailList", "trailList", "trailScroll", "trailContent", False),
    ] + buttons, position=[0, -PANEL_SINK])
    # The two tabs sit side by side at the panel's top.
    panel["children"][0]["position"] = [-158, -66, 0]
    panel["children"][1]["position"] = [158, -66, 0]
    panel["children"][2]["position"] = [158, -66, 0]
    panel["children"][4]["active"] = False
    screen = {
        "type": "SkinUI",
        "fields": {
            "_gameStateEvent": {"asset": "events/game_state"},
            "_changeCoinEvent": {"asset": "events/coin_total"},
            "_skinDatabase": {"asset": "databases/skins"},
            "_skinItemTemplate": {"asset": "ui/shop_skin_item"},
            "_trailItemTemplate": {"asset": "ui/shop_trail_item"},
            "_listSkinContent": {"ref": "skinContent"}, "_listTrailContent": {"ref": "trailContent"},
            "_skinTabFocus": {"ref": "skinFocus"}, "_trailTabFocus": {"ref": "trailFocus"},
            "_txtTitleSkinTab": {"ref": "skinTitle"}, "_txtTitleTrailTab": {"ref": "trailTitle"},
            "_colorTabEnable": WHITE, "_colorTabDisable": [0.75, 0.78, 0.9, 0.7],
            "_listSkinParrent": {"ref": "skinList"}, "_listTrailParrent": {"ref": "trailList"},
            "_btnClose": {"ref": "close"},
            "_btnRandomEnable": {"ref": "randomEnable"}, "_btnRandomDisable": {"ref": "randomDisable"},
            "_btnAdsReward": {"ref": "adsReward"}, "_btnTabSkin": {"ref": "tabSkin"},
            "_btnTabTrail": {"ref": "tabTrail"}, "_tabTrailLock": {"ref": "tabTrailLock"},
            "_notifyRandom": {"ref": "notifyRandom"}, "_nofifyTabTrail": {"ref": "notifyTrail"},
            "_skinScrollRect": {"ref": "skinScroll"}, "_tryTrailID": 3,
        },
    }
    # A clear layer over the whole screen: a tap beside the panel is the shop's, never the bottle's
    # or the start screen's under it.
    blocker = obj("Blocker", [stretch(), image([0, 0, 0, 0], raycast=True)])
    # Every control keeps to the safe area, which leaves the advert banner its strip along the bottom.
    safe_area = obj("SafeArea", [stretch(), {"type": "SafeAreaFitter"}], [close, title, panel])
    return obj("SkinUI", [stretch(), screen], [blocker, safe_area], oid="shop", active=False)


def popup_notify():
    words = text("", 40)
    words["fields"]["_wrap"] = True
    grow = [{"time": 0, "value": [0.6, 0.6, 1]}, {"time": 0.15, "value": [1.05, 1.05, 1]},
            {"time": 0.25, "value": [1, 1, 1]}]
    # One second long: the popup stretches it over the message's time.
    animator = {"type": "Animator", "id": "messAnimator", "fields": {
        "_defaultState": "Show", "_replayOnEnable": True,
        "_states": [{"_name": "Show", "_duration": 1, "_scale": grow}]}}
    message = obj("Message", [at([0.5, 0.5], [620, 150]), image([0.1, 0.1, 0.2, 0.92], 40, True, 5), animator],
                  [obj("Text", [stretch(24), words], oid="message")], oid="messObj", active=False)
    return obj("PopupNofityUI", [stretch(), {"type": "PopupNofityUI", "fields": {
        "_txtMess": {"ref": "message"}, "_messObj": {"ref": "messObj"}, "_messAnimator": {"ref": "messAnimator"}}}],
        [message], oid="popupNotify", active=False)


if __name__ == "__main__":
    write("ui/shop", shop())
    write("ui/shop_skin_item", item(False))
    write("ui/shop_trail_item", item(True))
    write("ui/popup_notify", popup_notify())
