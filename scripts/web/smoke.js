// The browser build's smoke test: headless Chromium (the system's, driven by playwright-core)
// loads the page from a loopback server, with every other host name mapped to nothing and the
// microphone refused; the page plays an input script given in its query string (start scene,
// the menu's sound button, Play, the main room), and the game's event log, which it writes to the
// console, must show the three scenes, the screenshots and the main room's frame time. The same
// script runs in the native build (headless); the screenshots of the same moments must match
// within a tolerance. Then the page is loaded again: the sound setting saved in IndexedDB must
// still be there.
//   node smoke.js --build BUILD_WEB --native PETHOUSE --out SHOT_DIR
"use strict";
const fs = require("fs");
const path = require("path");
const { execFile } = require("child_process");
const { chromium } = require("playwright-core");
const { serve } = require("./serve.js");

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
const out = path.resolve(args.out);
fs.mkdirSync(out, { recursive: true });

const shots = [
  { name: "start", at: 4.2 },
  { name: "menu", at: 5.4 },
  { name: "room", at: 8.5 },
];
function script(dir) {
  return [
    "# the start scene's cover lifts at 4 s",
    `${shots[0].at.toFixed(2)} shot ${dir}/start.png`,
    "4.30 tap @UI Root/Check/Play",
    "5.00 tap @Sound",
    `${shots[1].at.toFixed(2)} shot ${dir}/menu.png`,
    "5.60 tap @UI Root/Play",
    `${shots[2].at.toFixed(2)} shot ${dir}/room.png`,
  ].join("\n") + "\n";
}

let failures = 0;
let passes = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (ok) passes++;
  else failures++;
}

function events(lines, kind) {
  const found = [];
  for (const line of lines) {
    if (!line.startsWith("{")) continue;
    try {
      const e = JSON.parse(line);
      if (e.event === kind) found.push(e);
    } catch (_) { /* not an event line */ }
  }
  return found;
}

// The mean difference of two PNGs of the same size, per channel (0-255), and the share of pixels
// that differ by more than 64 in some channel; decoded and compared by the browser itself.
async function compare(page, a, b) {
  return page.evaluate(async ([a64, b64]) => {
    async function pixels(b64) {
      const img = new Image();
      img.src = "data:image/png;base64," + b64;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return { w: img.width, h: img.height, d: g.getImageData(0, 0, img.width, img.height).data };
    }
    const [p, q] = [await pixels(a64), await pixels(b64)];
    if (p.w !== q.w || p.h !== q.h) return { size: `${p.w}x${p.h} against ${q.w}x${q.h}` };
    let sum = 0, far = 0;
    for (let i = 0; i < p.d.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; k++) {
        const diff = Math.abs(p.d[i + k] - q.d[i + k]);
        sum += diff;
        worst = Math.max(worst, diff);
      }
      if (worst > 64) far++;
    }
    return { mean: sum / (p.w * p.h * 3), far: far / (p.w * p.h) };
  }, [a.toString("base64"), b.toString("base64")]);
}

async function main() {
  const probeAnswers = { "/probe": "ok", "/script.txt": script("/tmp") };
  const server = await new Promise((resolve) => {
    const s = serve(args.build, 0, () => resolve(s), probeAnswers);
  });
  const port = server.address().port;
  const base = `http://127.0.0.1:${port}`;

  // The native build: the same script, headless, at the frame rate the browser draws at.
  const nativeDir = path.join(out, "native");
  fs.mkdirSync(nativeDir, { recursive: true });
  fs.writeFileSync(path.join(nativeDir, "script.txt"), script(nativeDir));
  const dataDir = fs.mkdtempSync("/tmp/pethouse-smoke-");
  // Asynchronously: the probe it asks is answered by this process's server.
  await new Promise((resolve, reject) => {
    execFile(args.native, ["--headless", "--frames", "720", "--probe", `${base}/probe`, "--no-open",
                           "--data-dir", dataDir, "--script", path.join(nativeDir, "script.txt")],
             { env: { ...process.env, SDL_AUDIODRIVER: "dummy" } },
             (error, stdout, stderr) => (error ? reject(new Error(`the native run failed: ${stderr}`)) : resolve()));
  });
  fs.rmSync(dataDir, { recursive: true, force: true });

  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: [
      "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",  // nothing but this machine
      "--no-proxy-server", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
      "--autoplay-policy=no-user-gesture-required", "--deny-permission-prompts", "--no-first-run",
    ],
  });
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("page error: " + e.message));
  page.on("response", (r) => { if (r.status() >= 400) lines.push(`answer ${r.status()} for ${r.url()}`); });

  const query = new URLSearchParams({
    args: `--log /dev/stdout --no-open --probe ${base}/probe`,
    script: "/script.txt",
  });
  const started = Date.now();
  await page.goto(`${base}/?${query}`);
  await page.waitForFunction(() => document.getElementById("start-text")?.textContent === "Tap to play",
                             null, { timeout: 60000 });
  await page.click("#start");
  const deadline = Date.now() + 90000;
  // Played through: the shots taken and the main room's frame time logged after the script's end.
  const seen = () => events(lines, "screenshot").length >= shots.length &&
                     events(lines, "frame-time").some((e) => e.scene === "MainRoom" && e.time >= 10.5);
  while (!seen() && Date.now() < deadline) await page.waitForTimeout(250);
  console.log(`page played the script in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  fs.writeFileSync(path.join(out, "console.txt"), lines.join("\n") + "\n");

  const scenes = events(lines, "scene").map((e) => e.name);
  check(JSON.stringify(scenes.slice(0, 3)) === JSON.stringify(["Start", "MainScene", "MainRoom"]),
        `scenes in the browser: ${scenes.join(", ")}`);
  check(events(lines, "error").length === 0, `no errors in the event log (${events(lines, "error").map((e) => e.text).join("; ")})`);
  check(!lines.some((l) => l.startsWith("page error")), "no page errors");
  check(events(lines, "http").some((e) => e.url === `${base}/probe` && e.status === 200), "the probe answered through fetch");
  const roomTimes = events(lines, "frame-time").filter((e) => e.scene === "MainRoom");
  if (roomTimes.length) {
    const last = roomTimes[roomTimes.length - 1];
    console.log(`main room frame time: ${last.ms.toFixed(2)} ms a frame, ${last.fps.toFixed(1)} frames a second`);
  }
  check(roomTimes.length > 0, "the main room logged its frame time");
  // The microphone was refused: talk-back gives up its wait and the room plays on.
  const gaveUp = lines.findIndex((l) => l.includes("talk-back: the microphone gave no sound"));
  check(gaveUp >= 0 && lines.slice(gaveUp).some((l) => l.includes('"frame-time"')),
        "with the microphone refused, talk-back gave up its wait and the game played on");

  for (const shot of shots) {
    let web = null;
    try {
      web = Buffer.from(await page.evaluate((f) => Array.from(Module.FS.readFile(f)), `/tmp/${shot.name}.png`));
    } catch (e) {
      check(false, `the browser's ${shot.name} screenshot: ${e.message.split("\n")[0]}`);
      continue;
    }
    fs.writeFileSync(path.join(out, `web-${shot.name}.png`), web);
    const native = fs.readFileSync(path.join(nativeDir, `${shot.name}.png`));
    fs.copyFileSync(path.join(nativeDir, `${shot.name}.png`), path.join(out, `native-${shot.name}.png`));
    const d = await compare(page, web, native);
    check(d.size === undefined && d.mean < 12 && d.far < 0.1,
          `${shot.name}: browser and native ${d.size ? "differ in size, " + d.size : `differ by ${d.mean.toFixed(2)} on average, ${(d.far * 100).toFixed(1)} % of pixels far apart`}`);
  }

  // Saves: the menu's sound button turned the sound off; a reload reads it back from IndexedDB.
  const saved = lines.some((l) => l.includes("saves written to IndexedDB"));
  check(saved, "the settings went to IndexedDB");
  await page.reload();
  await page.waitForFunction(() => document.getElementById("start-text")?.textContent === "Tap to play",
                             null, { timeout: 60000 });
  const settings = await page.evaluate(() => {
    try {
      return new TextDecoder().decode(Module.FS.readFile("/home/web_user/.local/share/pethouse/settings.json"));
    } catch (e) {
      return "";
    }
  });
  let sound = undefined;
  try { sound = JSON.parse(settings).Sound; } catch (_) { /* none */ }
  check(sound === 0,
        `after a reload the saved settings say Sound = ${JSON.stringify(sound)}`);

  await browser.close();
  server.close();
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
