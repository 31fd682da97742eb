"""The text table (Resources/text/texts.json): every word the game shows, for the art scripts."""

import json
import os

TABLE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources", "text",
                                      "texts.json"))


def load():
    with open(TABLE, encoding="utf-8") as f:
        return json.load(f)


def picture_words(rel):
    """The Korean words of one picture (its path under art/), in the table's order."""
    return list(load()["pictures"][rel])
