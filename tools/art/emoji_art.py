#!/usr/bin/env python3
"""Writes the emoji frames (assets/art/emoji) and the result emblems of the game-over screen.

Each emoji is a short loop of frames that the game cycles while the bubble is up; the pictures follow
the art kit (assets/art/README.md): one dark outline, gradients lit from the top left, a white gloss and
a soft shadow. Run it from the repository root after changing a face; the SVG files are committed.
"""
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")
S = 128  # emoji canvas

GOLD = ("#FFF1A6", "#FFC928", "#D98A00", "#A35F00")
RED = ("#FFB09A", "#F0483A", "#B5231E", "#7E1512")
INK = "#2B2D5B"
TEAR = ("#D8F0FF", "#66B8FF", "#2A7DE1", "#15489E")


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"<defs>\n{defs}</defs>\n{body}</svg>\n")


def face_defs(shade, gid="face"):
    light, base, dark, _ = shade
    return (f'<radialGradient id="{gid}" cx="38%" cy="32%" r="75%">'
            f'<stop offset="0%" stop-color="{light}"/><stop offset="55%" stop-color="{base}"/>'
            f'<stop offset="100%" stop-color="{dark}"/></radialGradient>\n'
            '<radialGradient id="shadow" cx="50%" cy="50%" r="50%">'
            '<stop offset="0%" stop-color="#000" stop-opacity="0.35"/>'
            '<stop offset="100%" stop-color="#000" stop-opacity="0"/></radialGradient>\n'
            f'<linearGradient id="tear" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0%" stop-color="{TEAR[0]}"/><stop offset="60%" stop-color="{TEAR[1]}"/>'
            f'<stop offset="100%" stop-color="{TEAR[2]}"/></linearGradient>\n')


def face(shade, dx=0.0, dy=0.0, squash=1.0):
    _, _, _, outline = shade
    cx, cy, r = 64 + dx, 62 + dy, 52
    ry = r * squash
    return (f'<ellipse cx="64" cy="119" rx="{40 * (2 - squash):.1f}" ry="7" fill="url(#shadow)"/>\n'
            f'<ellipse cx="{cx}" cy="{cy + (r - ry):.1f}" rx="{r / squash:.1f}" ry="{ry:.1f}" fill="url(#face)" '
            f'stroke="{outline}" stroke-width="4"/>\n'
            f'<ellipse cx="{cx - 20}" cy="{cy - 28:.1f}" rx="17" ry="10" fill="#fff" fill-opacity="0.7" '
            f'transform="rotate(-30 {cx - 20} {cy - 28:.1f})"/>\n')


def eye_dots(dx=0, dy=0, look=0, r=7.5):
    out = ""
    for x in (46, 82):
        out += f'<ellipse cx="{x + dx}" cy="{56 + dy}" rx="{r - 1.5}" ry="{r + 1.5}" fill="{INK}"/>\n'
        out += f'<circle cx="{x + dx - 2 + look}" cy="{52 + dy}" r="2.6" fill="#fff"/>\n'
    return out


def eye_lines(dx=0, dy=0, curve=-6, width=5):
    """Closed eyes: arcs (curve < 0 bends up: a happy squint)."""
    out = ""
    for x in (46, 82):
        out += (f'<path d="M{x - 10 + dx} {58 + dy} Q{x + dx} {58 + dy + curve} {x + 10 + dx} {58 + dy}" '
                f'fill="none" stroke="{INK}" stroke-width="{width}" stroke-linecap="round"/>\n')
    return out


def brows(angle, dx=0, dy=0, width=5):
    """angle > 0: angry (inner ends down); angle < 0: worried (inner ends up)."""
    out = ""
    for x, side in ((46, 1), (82, -1)):
        inner = x + 9 * side
        outer = x - 9 * side
        out += (f'<path d="M{outer + dx} {40 + dy - angle * 0.5} L{inner + dx} {40 + dy + angle * 0.5}" '
                f'stroke="{INK}" stroke-width="{width}" stroke-linecap="round"/>\n')
    return out


def blush(dx=0, dy=0, opacity=0.45):
    return "".join(f'<ellipse cx="{x + dx}" cy="{74 + dy}" rx="9" ry="5.5" fill="#FF5A7A" fill-opacity="{opacity}"/>\n'
                   for x in (34, 94))


def tear_drop(x, y, size=1.0):
    s = size
    return (f'<path d="M{x} {y - 10 * s} C{x + 7 * s} {y - 1 * s} {x + 7 * s} {y + 6 * s} {x} {y + 6 * s} '
            f'C{x - 7 * s} {y + 6 * s} {x - 7 * s} {y - 1 * s} {x} {y - 10 * s} Z" fill="url(#tear)" '
            f'stroke="{TEAR[3]}" stroke-width="2.5" stroke-linejoin="round"/>\n'
            f'<ellipse cx="{x - 2 * s:.1f}" cy="{y:.1f}" rx="{1.6 * s:.1f}" ry="{2.6 * s:.1f}" fill="#fff" fill-opacity="0.8"/>\n')


def sparkle(x, y, r, rot=0, color="#FFFFFF", outline="#D98A00"):
    pts = []
    for i in range(8):
        a = math.radians(rot + i * 45)
        rr = r if i % 2 == 0 else r * 0.38
        pts.append(f"{x + rr * math.sin(a):.1f},{y - rr * math.cos(a):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="{color}" stroke="{outline}" stroke-width="2" '
            f'stroke-linejoin="round"/>\n')


def happy(frame):
    bob = [0, -4, -1][frame]
    squash = [1.0, 0.97, 1.02][frame]
    mouth_h = [20, 24, 18][frame]
    body = face(GOLD, dy=bob, squash=squash)
    body += eye_lines(dy=bob, curve=-9, width=5.5)
    body += blush(dy=bob)
    y0 = 72 + bob
    body += (f'<path d="M36 {y0} Q64 {y0 + 4} 92 {y0} Q88 {y0 + mouth_h + 6} 64 {y0 + mouth_h + 8} '
             f'Q40 {y0 + mouth_h + 6} 36 {y0} Z" fill="{INK}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n')
    body += f'<path d="M44 {y0 + 3} Q64 {y0 + 6} 84 {y0 + 3} L82 {y0 + 8} Q64 {y0 + 10} 46 {y0 + 8} Z" fill="#fff"/>\n'
    body += (f'<ellipse cx="64" cy="{y0 + mouth_h + 2}" rx="14" ry="{4 + mouth_h * 0.12:.1f}" fill="#FF6F7F"/>\n')
    rot = [0, 20, 40][frame]
    body += sparkle(112, 22 + bob, [9, 12, 7][frame], rot, "#FFFFFF", "#D98A00")
    body += sparkle(16, 34 + bob, [6, 4, 8][frame], -rot)
    return svg(S, S, body, face_defs(GOLD))


def idle(frame):
    look = [0, 3, 0][frame]
    body = face(GOLD)
    if frame == 2:
        body += eye_lines(curve=2, width=5)
    else:
        body += eye_dots(look=look)
    body += f'<path d="M46 84 Q64 {92 if frame != 1 else 94} 82 82" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n'
    body += blush(opacity=0.3)
    return svg(S, S, body, face_defs(GOLD))


def angry(frame):
    shake = [0, -3, 3][frame]
    body = face(RED, dx=shake)
    body += brows(10, dx=shake, width=6)
    body += eye_dots(dx=shake, dy=4, r=6.5)
    body += (f'<path d="M42 {92} Q64 {76} 86 {92}" fill="none" stroke="{INK}" stroke-width="6" '
             'stroke-linecap="round"/>\n'.replace("M42", f"M{42 + shake}").replace("Q64", f"Q{64 + shake}")
             .replace("86 ", f"{86 + shake} "))
    # Steam puffs over the head, growing and fading in turn.
    for i, (x, y) in enumerate(((26, 14), (102, 12))):
        k = (frame + i) % 3
        r = [7, 10, 12][k]
        op = [0.95, 0.8, 0.5][k]
        yy = y - k * 3
        body += (f'<circle cx="{x}" cy="{yy}" r="{r}" fill="#FFFFFF" fill-opacity="{op}" stroke="#9AA6D6" '
                 f'stroke-width="2.5" stroke-opacity="{op}"/>\n')
        body += (f'<circle cx="{x + (8 if i == 0 else -8)}" cy="{yy + 8}" r="{r * 0.6:.1f}" fill="#FFFFFF" '
                 f'fill-opacity="{op}" stroke="#9AA6D6" stroke-width="2" stroke-opacity="{op}"/>\n')
    # The cross-shaped vein mark.
    body += (f'<path d="M{94 + shake} 30 q4 6 10 2 M{100 + shake} 24 q-2 6 4 10" fill="none" stroke="#7E1512" '
             'stroke-width="4" stroke-linecap="round"/>\n')
    return svg(S, S, body, face_defs(RED))


def sad(frame):
    body = face(GOLD, dy=1)
    body += brows(-9, dy=2, width=5)
    body += eye_dots(dy=6, r=6.5)
    body += f'<path d="M46 96 Q64 82 82 96" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n'
    ty = [70, 80, 92][frame]
    body += tear_drop(36, ty, [0.8, 1.0, 1.05][frame])
    return svg(S, S, body, face_defs(GOLD))


def cry(frame):
    bob = [0, 2, 0][frame]
    body = face(GOLD, dy=bob)
    body += brows(-10, dy=bob, width=5)
    body += eye_lines(dy=bob, curve=5, width=5.5)
    # Streams of tears running down the cheeks.
    for x, side in ((40, -1), (88, 1)):
        length = [26, 34, 30][frame] if side < 0 else [32, 26, 36][frame]
        body += (f'<path d="M{x} {62 + bob} q{side * 4} {length * 0.5} {side * 2} {length}" fill="none" '
                 f'stroke="{TEAR[1]}" stroke-width="8" stroke-linecap="round" stroke-opacity="0.9"/>\n')
    # The wailing mouth.
    h = [16, 20, 14][frame]
    body += (f'<ellipse cx="64" cy="{88 + bob}" rx="15" ry="{h * 0.6 + 4:.1f}" fill="{INK}"/>\n'
             f'<ellipse cx="64" cy="{92 + bob + h * 0.25:.1f}" rx="9" ry="4" fill="#FF6F7F"/>\n')
    # Drops flying off.
    drops = [((18, 50), (110, 58)), ((12, 66), (116, 46)), ((20, 78), (108, 72))][frame]
    for (x, y) in drops:
        body += tear_drop(x, y, 0.7)
    return svg(S, S, body, face_defs(GOLD))


def rays():
    n, r, c = 18, 380, 380
    parts = []
    for i in range(n):
        a0 = math.radians(i * 360 / n - 5)
        a1 = math.radians(i * 360 / n + 5)
        parts.append(f'<polygon points="{c},{c} {c + r * math.sin(a0):.1f},{c - r * math.cos(a0):.1f} '
                     f'{c + r * math.sin(a1):.1f},{c - r * math.cos(a1):.1f}" fill="url(#ray)"/>')
    defs = ('<radialGradient id="ray" gradientUnits="userSpaceOnUse" cx="380" cy="380" r="380">'
            '<stop offset="0%" stop-color="#FFF1A6" stop-opacity="0.95"/>'
            '<stop offset="55%" stop-color="#FFC928" stop-opacity="0.45"/>'
            '<stop offset="100%" stop-color="#FFC928" stop-opacity="0"/></radialGradient>\n'
            '<radialGradient id="glow" gradientUnits="userSpaceOnUse" cx="380" cy="380" r="220">'
            '<stop offset="0%" stop-color="#FFFFFF" stop-opacity="0.8"/>'
            '<stop offset="100%" stop-color="#FFF1A6" stop-opacity="0"/></radialGradient>\n')
    body = "\n".join(parts) + '\n<circle cx="380" cy="380" r="220" fill="url(#glow)"/>\n'
    return svg(760, 760, body, defs)


def laurel(cx, side):
    out = ""
    for i in range(6):
        t = i / 5
        ang = math.radians(200 - t * 120) if side < 0 else math.radians(-20 + t * 120)
        x = cx + side * 0 + 110 * math.cos(ang) * (1 if side > 0 else 1)
        y = 150 - 100 * math.sin(ang) + 40
        rot = math.degrees(ang) + (90 if side > 0 else -90)
        out += (f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="20" ry="9" fill="url(#leaf)" stroke="#1C7A2E" '
                f'stroke-width="3" transform="rotate({rot:.1f} {x:.1f} {y:.1f})"/>\n')
    return out


def win_emblem():
    defs = ('<linearGradient id="cup" x1="0%" y1="0%" x2="100%" y2="0%">'
            '<stop offset="0%" stop-color="#FFC928"/><stop offset="30%" stop-color="#FFF1A6"/>'
            '<stop offset="100%" stop-color="#D98A00"/></linearGradient>\n'
            '<linearGradient id="base" x1="0%" y1="0%" x2="0%" y2="100%">'
            '<stop offset="0%" stop-color="#8A4FE0"/><stop offset="100%" stop-color="#55269E"/></linearGradient>\n'
            '<linearGradient id="leaf" x1="0%" y1="0%" x2="0%" y2="100%">'
            '<stop offset="0%" stop-color="#82E36C"/><stop offset="100%" stop-color="#34B547"/></linearGradient>\n'
            '<radialGradient id="shadow" cx="50%" cy="50%" r="50%">'
            '<stop offset="0%" stop-color="#000" stop-opacity="0.35"/>'
            '<stop offset="100%" stop-color="#000" stop-opacity="0"/></radialGradient>\n')
    o = "#A35F00"
    body = '<ellipse cx="150" cy="248" rx="90" ry="10" fill="url(#shadow)"/>\n'
    body += laurel(150, -1) + laurel(150, 1)
    # Handles, cup, stem and base.
    body += (f'<path d="M92 70 C40 70 44 140 104 142" fill="none" stroke="{o}" stroke-width="18" stroke-linecap="round"/>\n'
             f'<path d="M92 70 C40 70 44 140 104 142" fill="none" stroke="#FFC928" stroke-width="9" stroke-linecap="round"/>\n'
             f'<path d="M208 70 C260 70 256 140 196 142" fill="none" stroke="{o}" stroke-width="18" stroke-linecap="round"/>\n'
             f'<path d="M208 70 C260 70 256 140 196 142" fill="none" stroke="#FFC928" stroke-width="9" stroke-linecap="round"/>\n'
             f'<path d="M84 48 L216 48 L210 100 C204 150 176 170 150 172 C124 170 96 150 90 100 Z" fill="url(#cup)" '
             f'stroke="{o}" stroke-width="5" stroke-linejoin="round"/>\n'
             f'<rect x="136" y="170" width="28" height="30" fill="url(#cup)" stroke="{o}" stroke-width="5"/>\n'
             f'<rect x="100" y="198" width="100" height="40" rx="8" fill="url(#base)" stroke="#241B6E" stroke-width="5"/>\n'
             f'<rect x="118" y="208" width="64" height="16" rx="4" fill="#FFC928" stroke="{o}" stroke-width="3"/>\n'
             f'<path d="M100 58 C100 110 112 140 132 156" fill="none" stroke="#fff" stroke-width="9" stroke-opacity="0.65" stroke-linecap="round"/>\n'
             f'<ellipse cx="150" cy="48" rx="66" ry="10" fill="#FFE46E" stroke="{o}" stroke-width="4"/>\n')
    body += sparkle(150, 100, 30, 0, "#FFFFFF", o)
    body += sparkle(40, 40, 16, 10, "#FFF1A6", o)
    body += sparkle(262, 30, 20, -10, "#FFF1A6", o)
    body += sparkle(270, 150, 11, 20, "#FFFFFF", o)
    return svg(300, 260, body, defs)


def lose_emblem():
    shade = ("#D9E0FF", "#9AA6D6", "#6E78A6", "#3A4170")
    defs = face_defs(shade)
    body = ('<g transform="translate(22 4) scale(2.0)">\n' + face(shade) + brows(-8, dy=2) + eye_dots(dy=6, r=6.5) +
            f'<path d="M46 94 Q64 82 82 94" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n' +
            tear_drop(98, 50, 0.9) + '</g>\n')
    return svg(300, 260, body, defs)


def main():
    out = os.path.join(ROOT, "emoji")
    os.makedirs(out, exist_ok=True)
    for name, make in (("idle", idle), ("happy", happy), ("angry", angry), ("sad", sad), ("cry", cry)):
        for f in range(3):
            with open(os.path.join(out, f"emoji_{name}_{f + 1}.svg"), "w") as fh:
                fh.write(make(f))
    for name, make in (("results_rays", rays), ("results_win", win_emblem), ("results_lose", lose_emblem)):
        with open(os.path.join(ROOT, f"{name}.svg"), "w") as fh:
            fh.write(make())


if __name__ == "__main__":
    main()
