#!/usr/bin/env python3
"""The browser build in headless Chromium with touch emulation: the menu appears, a tap on PLAY
starts a mission, a drag on the look field turns the view, the fire button fires, turning the
phone lays the HUD out again, and after a reload the stored progress is still there. The state
is read from the dump the page exposes (the same document --dump writes). With --figures it
also measures the time to an interactive menu and the mission's frame rate in both
orientations."""
import argparse
import json
import os
import subprocess
import sys
import time
import unittest

from devtools import Browser

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = os.environ.get("ROTORFALL_WEB_SITE", os.path.join(ROOT, "build-web", "site"))
SHOTS = os.environ.get("ROTORFALL_WEB_SHOTS", os.path.join(ROOT, "build-web", "shots"))

DUMP = "UTF8ToString(Module._rotorfall_state_dump())"
STARTED = f"typeof Module !== 'undefined' && Module.calledRun === true && {DUMP} !== 'null'"


class Server:
    """tools/web/serve.py on a free port of localhost."""

    def __init__(self):
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, "tools", "web", "serve.py"), SITE, "--port", "0",
             "--quiet"], stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        self.url = line.strip().rsplit(" ", 1)[-1].replace("localhost", "127.0.0.1")

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.process.stdout.close()


class Game:
    """The page in a browser of its own, seen through its state dump."""

    def __init__(self, url, width, height):
        self.url = url
        self.browser = Browser(width, height)
        self.page = self.browser.page
        self.page.send("Runtime.enable")
        self.page.send("Page.enable")
        self.page.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                       deviceScaleFactor=1, mobile=True)
        self.page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def open(self, reload=False):
        """Loads the page; returns the seconds until the first screen takes taps."""
        start = time.monotonic()
        if reload:
            # Marks the old page, so that its game is not taken for the new one's.
            self.page.evaluate("window.rotorfallOldPage = true")
            self.page.send("Page.reload", ignoreCache=False)
        else:
            self.page.send("Page.navigate", url=self.url)
        self.page.wait_for(f"!window.rotorfallOldPage && {STARTED}", 60, "the game to start")
        self.wait_until(lambda d: self.button(d, "UI/Play") or self.button(
            d, "Consent Dialog/Window/Save"), "a screen with buttons")
        return time.monotonic() - start

    def dump(self):
        return json.loads(self.page.evaluate(DUMP))

    def wait_until(self, condition, what, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            d = self.dump()
            if condition(d):
                return d
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what}; scene {d['scene']}, log: "
                                     + "; ".join(e["text"] for e in d["log"][-5:]))
            time.sleep(0.1)

    @staticmethod
    def object(d, path):
        return next((o for o in d["objects"] if o["path"] == path), None)

    @staticmethod
    def button(d, path):
        o = Game.object(d, path)
        return o if o and o["active"] and "screenRect" in o else None

    @staticmethod
    def centre(o):
        x, y, w, h = o["screenRect"]
        return x + w / 2, y + h / 2

    def tap(self, o, hold=0.1):
        point = self.centre(o)
        self.page.touch("touchStart", [point])
        time.sleep(hold)
        self.page.touch("touchEnd", [])

    def drag(self, o, dx, steps=12):
        x, y = self.centre(o)
        self.page.touch("touchStart", [(x, y)])
        for i in range(1, steps + 1):
            time.sleep(0.03)
            self.page.touch("touchMove", [(x + dx * i / steps, y)])
        time.sleep(0.1)
        self.page.touch("touchEnd", [])

    def harness(self, *events):
        """Input script lines, as --input takes them, for the next frame."""
        lines = "\n".join(json.dumps({"t": 0, **e}) for e in events)
        ok = self.page.evaluate(
            f"Module.ccall('rotorfall_harness_event', 'number', ['string'], [{json.dumps(lines)}])")
        assert ok == 1, f"the page refused {lines}"

    def accept_consent(self):
        d = self.dump()
        if save := self.button(d, "Consent Dialog/Window/Save"):
            self.tap(save)
            d = self.wait_until(lambda d: self.button(d, "UI/Play"), "the menu's PLAY button")
        return d

    def frame_rate(self, seconds):
        first, start = self.dump()["frame"], time.monotonic()
        time.sleep(seconds)
        last, end = self.dump()["frame"], time.monotonic()
        return (last - first) / (end - start)

    def screenshot(self, name):
        os.makedirs(SHOTS, exist_ok=True)
        self.page.screenshot(os.path.join(SHOTS, name))

    def close(self):
        self.browser.close()


def gun(d):
    for o in d["objects"]:
        if o["active"]:
            for fields in o["components"].values():
                if "currentAmmo" in fields:
                    return fields
    return None


CAMERA = "Helicopter/Ranger/Arms/WorldCamera"
LOOK_FIELD = "Helicopter/Ranger/HUD/CameraLook"
FIRE_BUTTON = "Helicopter/Ranger/HUD/ShootButton"


class TouchSession(unittest.TestCase):
    def setUp(self):
        self.server = Server()
        self.game = Game(self.server.url, 720, 1280)

    def tearDown(self):
        self.game.close()
        self.server.close()

    def test_menu_play_look_fire_turn_and_the_save_outlives_a_reload(self):
        g = self.game
        g.open()
        d = g.accept_consent()
        self.assertEqual(d["scene"], "Menu")
        # Headless Chromium lets pages play sound at once, so this sees the sound made and
        # running, not what starts it on a phone.
        g.page.wait_for("window.rotorfallAudio.map(c => c.state).join() === 'running'", 5,
                        "the game's sound to run")
        g.screenshot("menu-720x1280.png")

        g.tap(g.button(d, "UI/Play"))
        d = g.wait_until(lambda d: d["scene"] == "Game" and g.button(d, FIRE_BUTTON),
                         "the mission")
        yaw = g.object(d, CAMERA)["euler"][1]
        g.drag(g.button(d, LOOK_FIELD), 200)
        d = g.dump()
        turned = abs((g.object(d, CAMERA)["euler"][1] - yaw + 180) % 360 - 180)
        self.assertGreater(turned, 5, "a drag on the look field turns the view")

        ammo = gun(d)["currentAmmo"]
        g.tap(g.button(d, FIRE_BUTTON), hold=0.5)
        d = g.wait_until(lambda d: gun(d)["currentAmmo"] < ammo, "a shot from the fire button")
        g.screenshot("mission-720x1280.png")
        # Among them: every shader compiles as GLSL ES, every file of the data package loads.
        self.assertEqual([e["text"] for e in d["log"] if e["level"] == "error"], [])

        # The phone turned to landscape, on a screen of twice the pixel density: the canvas
        # follows at device pixels and the HUD is laid out again for it.
        g.page.send("Emulation.setDeviceMetricsOverride", width=1280, height=720,
                    deviceScaleFactor=2, mobile=True)
        d = g.wait_until(lambda d: g.button(d, FIRE_BUTTON)["screenRect"][0] > 1280,
                         "the landscape layout")
        self.assertEqual(g.page.evaluate("canvas.width + 'x' + canvas.height"), "2560x1440")
        x, y, w, h = g.button(d, FIRE_BUTTON)["screenRect"]
        self.assertLessEqual(x + w, 2560)
        self.assertLessEqual(y + h, 1440)

        # A kill's reward and a won mission, through the game's own operations; the won mission
        # loads its scene, and the scene change saves.
        coins = d["prefs"].get("COINS", 0)
        g.harness({"type": "send", "component": "GameManager", "message": "AddMoney"},
                  {"type": "send", "component": "GameManager", "message": "GameWin"})
        d = g.wait_until(lambda d: d["scene"] == "GameWin", "the won mission's screen")
        stored = {k: d["prefs"][k] for k in ("Level", "COINS")}
        self.assertEqual(stored["Level"], 1)
        self.assertGreater(stored["COINS"], coins)
        g.page.wait_for("Module.rotorfallPersisted > 0 && !Module.rotorfallPersisting()", 10,
                        "the save to reach IndexedDB")

        g.open(reload=True)
        d = g.dump()
        self.assertEqual(d["scene"], "Menu", "consent given once is not asked again")
        self.assertEqual({k: d["prefs"].get(k) for k in ("Level", "COINS")}, stored)


def figures():
    """Prints the time to an interactive menu and the mission's frame rate, and takes pictures."""
    server = Server()
    try:
        for width, height in ((1280, 720), (720, 1280)):
            g = Game(server.url, width, height)
            try:
                ready = g.open()
                d = g.accept_consent()
                g.screenshot(f"menu-{width}x{height}.png")
                g.tap(g.button(d, "UI/Play"))
                g.wait_until(lambda d: d["scene"] == "Game", "the mission")
                time.sleep(2)
                fps = g.frame_rate(5)
                g.screenshot(f"mission-{width}x{height}.png")
                print(f"{width}x{height}: interactive after {ready:.2f} s, mission at "
                      f"{fps:.1f} frames per second")
            finally:
                g.close()
    finally:
        server.close()


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--figures", action="store_true")
    args, rest = parser.parse_known_args()
    if args.figures:
        figures()
    else:
        program = unittest.main(argv=[sys.argv[0], *rest], verbosity=2, exit=False)
        result = program.result
        failed = len(result.failures) + len(result.errors)
        print(f"web: {result.testsRun - failed} passed, {failed} failed")
        sys.exit(0 if result.wasSuccessful() else 1)
