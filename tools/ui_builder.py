"""Building blocks of UI in scene files: rect objects, texts, images, buttons and panels.

Every builder returns the plain dicts of the scene file format, so a scene script reads like
the tree it writes.
"""

WHITE = [1, 1, 1, 1]
DARK = [0.05, 0.08, 0.15, 0.78]


def ui(name, anchor, size, position=(0, 0), children=(), components=(), pivot=None, active=True, anchor_max=None):
    """An object with a RectTransform: anchored at `anchor` (0..1 of the parent), `size` in canvas units."""
    rect = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "size": list(size), "position": list(position)}
    if pivot:
        rect["pivot"] = list(pivot)
    o = {"name": name, "components": [rect, *components]}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def stretch(name, children=(), components=(), active=True):
    """An object over the whole of its parent's rect."""
    return ui(name, (0, 0), (0, 0), anchor_max=(1, 1), children=children, components=components, active=active)


def text(value, size=56, colour=WHITE, bold=False, align="Center"):
    return {"type": "Text", "text": value, "fontSize": size, "color": colour, "bold": bold, "alignment": align}


def image(colour=WHITE, sprite=None, **extra):
    c = {"type": "Image", "color": colour, **extra}
    if sprite:
        c["sprite"] = sprite
    return c


def call(operation, target, component, arg=None):
    """A click binding: `operation` of `component` on the object at path `target`."""
    binding = {"target": target, "component": component, "call": operation}
    if arg is not None:
        binding["arg"] = arg
    return binding


def show(target):
    """A click binding that shows the object at `target` (it needs an ActiveSwitch)."""
    return call("Show", target, "ActiveSwitch")


def hide(target):
    """A click binding that hides the object at `target` (it needs an ActiveSwitch)."""
    return call("Hide", target, "ActiveSwitch")


def button(name, label, anchor, position, on_click, colour=(0.15, 0.55, 0.95, 1), size=(420, 130),
           label_size=54, sprite=None, active=True):
    """A button with a centred label; `on_click` is a list of click bindings."""
    children = [ui("Label", (0.5, 0.5), size, components=[text(label, label_size, bold=True)])] if label else []
    return ui(name, anchor, size, position, active=active, children=children,
              components=[image(list(colour), sprite), {"type": "Button", "onClick": list(on_click)}])


def full_panel(name, children, colour=DARK, active=False, switch=False):
    """A panel over the whole canvas; `switch` lets buttons show and hide it."""
    components = [image(colour)] + ([{"type": "ActiveSwitch"}] if switch else [])
    return stretch(name, children, components, active)


def filled_bar(name, anchor, size, position, fill_colour, back_colour=(0, 0, 0, 0.6), fill=0.0):
    """A background with a child "Fill" image whose fill amount draws the bar."""
    return ui(name, anchor, size, position, components=[image(list(back_colour))], children=[
        ui("Fill", (0, 0), (0, 0), anchor_max=(1, 1),
           components=[image(list(fill_colour), imageType="Filled", fillMethod="Horizontal", fillAmount=fill)])])


def ref(path, component=None):
    """A reference to the object at `path`, or to one of its components."""
    return {"ref": path, "component": component} if component else {"ref": path}
