"""All battle pictures other than the men."""

import backgrounds
import hud
import items
import obstacles


def generate(write):
    backgrounds.generate(write)
    obstacles.generate(write)
    items.generate(write)
    hud.generate(write)
