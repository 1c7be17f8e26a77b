#!/usr/bin/env python3
"""Records the demo server's replies as seeds of the reply fuzzers' corpora.

Starts lumora-demo-server on a free loopback port, signs in as the demo account, posts to every API
path the demo serves (found in demo/Demo<Area>.cpp) with the usual paging fields, and writes each
distinct reply into fuzz/corpus/<area>/ under the path's name. Replies above --max-reply bytes are
left out, and an area stops taking replies at --max-area bytes, so the corpora stay small.

  fuzz/harvest-demo-replies.py [--server build/test/tools/lumora-demo-server] [--out fuzz/corpus]
"""
import argparse
import hashlib
import json
import os
import pathlib
import re
import subprocess
import sys
import urllib.parse
import urllib.request

ROOT = pathlib.Path(__file__).resolve().parent.parent

# The demo's route files, by the area of the client whose screens read their replies.
AREA_OF_FILE = [
    ("login", ("DemoAccount", "DemoLogin", "DemoOtherLogin", "DemoLaunch")),
    ("shared", ("DemoFiles",)),
    ("information", ("DemoInformation",)),
    ("interaction", ("DemoInteraction", "DemoFriendCircle", "DemoMutualHelp", "DemoSolutions")),
    ("management", ("DemoManagement", "DemoNotices", "DemoBigData", "DemoApprovals", "DemoCredit")),
    ("organization", ("DemoOrganization", "DemoBranchQR")),
    ("personal", ("DemoPersonal",)),
    ("activity", ("DemoActivity",)),
    ("study", ("DemoStudy", "DemoVideos")),
]
# Requests that change the demo's state for whoever comes next: never sent here.
SKIPPED = re.compile(r"Logout|Modify|Delete|delete|Create|create|ActPublish|AddActBox|signIn", re.I)
# What the shared module reads (channels, news rows, detail pages, attachments) arrives on these.
SHARED_TOO = {"App/News", "News/List", "News/Detail", "News/NewsAffix", "Activities/Detail", "Activities/ActAffix"}
PAGING = {"page_index": "1", "page": "1", "last_id": "0", "id": "1", "type": "1"}


def area_of(source: pathlib.Path):
    for area, prefixes in AREA_OF_FILE:
        if source.stem.startswith(prefixes):
            return area
    return None


def routes():
    found = {}
    for source in sorted((ROOT / "demo").glob("Demo*.cpp")):
        area = area_of(source)
        if not area:
            continue
        for path in re.findall(r'api\("([^"]+)"\)', source.read_text(encoding="utf-8")):
            if not SKIPPED.search(path):
                found.setdefault(path, area)
    return found


def post(base, path, fields):
    data = urllib.parse.urlencode(fields).encode()
    request = urllib.request.Request(base + path, data=data, method="POST")
    try:
        with urllib.request.urlopen(request, timeout=10) as reply:
            return reply.read()
    except urllib.error.HTTPError as error:
        return error.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--server", default=str(ROOT / "build/test/tools/lumora-demo-server"))
    parser.add_argument("--out", default=str(ROOT / "fuzz/corpus"))
    parser.add_argument("--max-reply", type=int, default=16 * 1024)
    parser.add_argument("--max-area", type=int, default=60 * 1024)
    args = parser.parse_args()

    env = dict(os.environ, LUMORA_RESOURCES=str(ROOT / "resources"))
    server = subprocess.Popen([args.server, "--port", "0", "--print-url", "--quiet"], stdout=subprocess.PIPE,
                              env=env, text=True)
    try:
        url = server.stdout.readline().strip()
        if not url:
            sys.exit("harvest: the demo server did not start")
        api = url.rstrip("/") + "/v3_1/"
        login = json.loads(post(api, "Login", {"username": "demo", "password": "demo1234"}))
        token = login.get("token")
        if not token:
            sys.exit("harvest: the demo account did not sign in: %r" % login)
        written = {}
        seen = set()
        for path, area in sorted(routes().items()):
            body = post(api, path, dict(PAGING, token=token))
            if not body or len(body) > args.max_reply:
                continue
            for reader in [area] + (["shared"] if path in SHARED_TOO else []):
                digest = (reader, hashlib.sha1(body).hexdigest())
                if digest in seen or written.get(reader, 0) + len(body) > args.max_area:
                    continue
                seen.add(digest)
                folder = pathlib.Path(args.out) / reader
                folder.mkdir(parents=True, exist_ok=True)
                name = "demo-" + re.sub(r"[^A-Za-z0-9]+", "-", path).strip("-") + ".json"
                (folder / name).write_bytes(body)
                written[reader] = written.get(reader, 0) + len(body)
        for area, size in sorted(written.items()):
            print("%-13s %6d bytes" % (area, size))
    finally:
        server.terminate()
        server.wait(timeout=10)


if __name__ == "__main__":
    main()
