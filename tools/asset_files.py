"""Writing asset files the way the game's designers read them."""
import json
import re


def write_json(path, data):
    """Indented JSON with short lists of numbers kept on one line, as a designer reads them."""
    text = json.dumps(data, indent=2)
    text = re.sub(r"\[\s*(-?[\d.e-]+(?:,\s*-?[\d.e-]+)*)\s*\]",
                  lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text + "\n")
