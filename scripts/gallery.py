#!/usr/bin/env python3
"""The gallery of every screen: runs each console script in the gallery mode of lumora (--gallery,
a picture of each screen a run reaches, with its storyboard identifier and the script line that
reached it) and writes one page, OUT/index.html: a picture of every screen reached, the screens
seen only inside or around another one, the registered screens no script reached, and how each
script ended.

usage: gallery.py --lumora PROGRAM [--scripts DIR] [--jobs N] [--timeout SECONDS] OUT
"""
import argparse
import concurrent.futures
import html
import json
import os
import pathlib
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def run_script(lumora, script, out, timeout):
    """Runs one script in the gallery mode; answers (script, status, last error line)."""
    run = out / "runs" / script.stem
    work = out / "work" / script.stem  # where the script's own `shot` pictures go
    for folder in (run, work):
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
    env = dict(os.environ, LUMORA_RESOURCES=str(ROOT / "resources"))
    command = [str(lumora), "--fresh-device", "--gallery", str(run), "--script", str(script)]
    try:
        done = subprocess.run(command, cwd=work, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                              text=True, errors="replace", timeout=timeout)
    except subprocess.TimeoutExpired:
        return script, None, f"still running after {timeout} s"
    errors = [line for line in done.stderr.splitlines() if line.startswith("error:")]
    return script, done.returncode, errors[-1] if errors else ""


def read_run(out, script):
    """The screens a run pictured, in order, and the screens registered in it."""
    run = out / "runs" / script.stem
    notes = []
    screens = run / "screens.jsonl"
    if screens.exists():
        for line in screens.read_text(encoding="utf-8").splitlines():
            if line.strip():
                note = json.loads(line)
                note["picture"] = f"runs/{script.stem}/{note['picture']}"
                notes.append(note)
    registered = []
    listed = run / "registered.json"
    if listed.exists():
        registered = [key(entry) for entry in json.loads(listed.read_text(encoding="utf-8"))]
    return notes, registered


def key(screen):
    """A screen as the console's `open` names it, or the class of one no storyboard made."""
    if "identifier" in screen:
        return f"{screen['storyboard']} {screen['identifier']}"
    return screen["class"]


def where(note):
    return f"{note['source']}:{note['line']}"


def figure(screen_key, note, also):
    e = html.escape
    reached = f"{e(where(note))} <code>{e(note['command'])}</code>"
    more = ""
    if also:
        more = f'<p class="also">also: {e(", ".join(also[:8]))}{" …" if len(also) > 8 else ""}</p>'
    screen = note["screen"]
    cls = "" if screen.get("identifier") == screen["class"] else f'<p class="class">{e(screen["class"])}</p>'
    return (f'<figure id="{e(screen_key)}"><a href="{e(note["picture"])}"><img src="{e(note["picture"])}" '
            f'alt="{e(screen_key)}" loading="lazy"></a><figcaption><b>{e(screen_key)}</b>{cls}'
            f'<p>{reached}</p>{more}</figcaption></figure>')


def write_page(out, results, runs):
    e = html.escape
    registered = set()
    on_top = {}       # screen → its first note in script order, the first taken online if any was
    also_on_top = {}  # screen → the other lines that reached it
    inside = {}       # screen seen only inside or around another → (that screen, its note)
    for script, _, _ in results:
        notes, listed = runs[script]
        registered.update(listed)
        for note in notes:
            top = key(note["screen"])
            if top not in on_top:
                on_top[top] = note
            elif on_top[top].get("offline") and not note.get("offline"):
                # A script that switched the network off pictured the screen's failure; this one its content.
                also_on_top.setdefault(top, []).append(where(on_top[top]))
                on_top[top] = note
            else:
                also_on_top.setdefault(top, []).append(where(note))
            for around in note["around"]:
                inside.setdefault(key(around), (top, note))
    inside = {k: v for k, v in inside.items() if k not in on_top and k in registered}

    shown = [k for k in on_top if k in registered]
    unregistered = [k for k in on_top if k not in registered]
    missing = sorted(registered - set(on_top) - set(inside))

    parts = [f"""<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>Lumora: every screen</title>
<style>
body {{ font: 14px sans-serif; margin: 1em 2em; }}
.grid {{ display: flex; flex-wrap: wrap; gap: 16px; }}
figure {{ margin: 0; width: 260px; }}
figure img {{ width: 250px; border: 1px solid #ccc; }}
figcaption p {{ margin: 2px 0; color: #444; word-break: break-all; }}
.class, .also {{ font-size: 12px; color: #777; }}
td {{ padding: 2px 8px; vertical-align: top; }}
.failed {{ color: #b00; }}
</style></head><body>
<h1>Every screen the console scripts reach</h1>
<p>{len(shown)} of {len(registered)} registered screens pictured on top, {len(inside)} seen inside or around
another, {len(missing)} reached by no script; {len(unregistered)} screens made without a storyboard.
Each picture names the script line after which the screen first showed (with the network on, when some
script reached it so).</p>
<h2>Registered screens</h2><div class="grid">"""]
    parts += [figure(k, on_top[k], also_on_top.get(k, [])) for k in shown]
    parts.append("</div>")
    if unregistered:
        parts.append("<h2>Screens made without a storyboard</h2><div class=\"grid\">")
        parts += [figure(k, on_top[k], also_on_top.get(k, [])) for k in unregistered]
        parts.append("</div>")
    if inside:
        parts.append("<h2>Seen inside or around another screen</h2><ul>")
        for k, (top, note) in sorted(inside.items()):
            parts.append(f'<li>{e(k)}: around <a href="#{e(top)}">{e(top)}</a> ({e(where(note))})</li>')
        parts.append("</ul>")
    parts.append(f"<h2>Registered screens no script reached ({len(missing)})</h2><ul>")
    parts += [f"<li>{e(k)}</li>" for k in missing]
    parts.append("</ul><h2>Scripts</h2><table>")
    for script, status, error in results:
        if status == 0:
            ended = "passed"
        elif status is None:
            ended = f'<span class="failed">{e(error)}</span>'
        else:
            ended = f'<span class="failed">ended with status {status}: {e(error)}</span>'
        parts.append(f"<tr><td>{e(script.name)}</td><td>{len(runs[script][0])} pictures</td><td>{ended}</td></tr>")
    parts.append("</table></body></html>\n")
    (out / "index.html").write_text("\n".join(parts), encoding="utf-8")
    return shown, inside, missing


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lumora", required=True, type=pathlib.Path, help="the console program")
    parser.add_argument("--scripts", type=pathlib.Path, default=ROOT / "tools/lumora/scripts")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--timeout", type=float, default=600, help="seconds a script may run")
    parser.add_argument("out", type=pathlib.Path)
    args = parser.parse_args()
    lumora = args.lumora.resolve()
    if not os.access(lumora, os.X_OK):
        sys.exit(f"gallery: no program {lumora}")
    scripts = sorted(args.scripts.glob("*.lumora"))
    if not scripts:
        sys.exit(f"gallery: no scripts in {args.scripts}")
    out = args.out.resolve()
    out.mkdir(parents=True, exist_ok=True)

    with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        results = list(pool.map(lambda s: run_script(lumora, s, out, args.timeout), scripts))
    runs = {script: read_run(out, script) for script, _, _ in results}
    shown, inside, missing = write_page(out, results, runs)

    for script, status, error in results:
        if status != 0:
            print(f"gallery: {script.name} ended {'with status ' + str(status) if status is not None else ''}: {error}")
    print(f"gallery: {len(shown)} screens pictured, {len(inside)} seen around others, {len(missing)} not reached; "
          f"{out / 'index.html'}")


if __name__ == "__main__":
    main()
