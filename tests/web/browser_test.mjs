// The browser build in a real browser: serves build/web/site on 127.0.0.1, opens the page in
// headless Chromium as a phone (390x844 at pixel ratio 3, touch), plays a first launch with taps
// through the consent, the main menu and level 1 (with the page hidden mid-race), reloads and
// finds the progress kept in IndexedDB, reloads offline from the service worker's cache, opens
// a second tab, and checks the pages for a browser without WebGL 2 or without IndexedDB and a
// small phone (360x640 at ratio 2). The game steps 1/60 s a
// frame (--fixed-step), so a busy machine races as a fast one, only slower.
//
//   node browser_test.mjs --site build/web --out build/web/browser-test [--desktop build/test/tidesprint]
//
// Screenshots, the saved file and figures.json go to --out. With --desktop, the desktop game
// verifies the save the browser wrote.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, arg, i, all) => {
  if (arg.startsWith('--')) pairs.push([arg.slice(2), all[i + 1]]);
  return pairs;
}, []));
const site = path.resolve(args.site ?? 'build/web');
const out = path.resolve(args.out ?? path.join(site, 'browser-test'));
fs.mkdirSync(out, { recursive: true });

const failures = [];
let passed = 0;
function check(ok, what) {
  if (ok) {
    passed++;
    console.log(`ok   ${what}`);
  } else {
    failures.push(what);
    console.log(`FAIL ${what}`);
  }
}

// --- a static server on the loopback address, as any web server would serve the folder
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
  const file = path.join(site, name);
  if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/tidesprint.html?seed=1&fixedstep`;

const profile = fs.mkdtempSync(path.join(out, 'chromium-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--ignore-gpu-blocklist', '--enable-unsafe-swiftshader',
         '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required'],
});
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const smallPhone = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(what, seconds, probe) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`${what}: not within ${seconds} s`);
    await sleep(100);
  }
}

// The game's own answers, through the page's hooks (app/platform/web/platform.cpp).
const game = (page) => ({
  scene: () => page.evaluate(() => Module.ccall('tidesprint_scene', 'string', [], [])),
  point: (p) => page.evaluate((p) => Module.ccall('tidesprint_tap_point', 'string', ['string'], [p]), p),
  waitScene: (name, seconds = 20) =>
    until(`scene ${name}`, seconds, async () => (await game(page).scene()) === name),
  // A real tap of the touchscreen where the object's widget shows, once it shows.
  async tap(objectPath, seconds = 10) {
    const point = await until(`a tap on ${objectPath}`, seconds, () => game(page).point(objectPath));
    const [x, y] = point.split(' ').map(Number);
    await page.touchscreen.tap(x, y);
    await sleep(150);  // a few frames for the press and the release to land
  },
  type: (p, text) =>
    page.evaluate((p, t) => Module.ccall('tidesprint_type', 'number', ['string', 'string'], [p, t]), p, text),
  bot: (mode) => page.evaluate((m) => Module.ccall('tidesprint_bot', null, ['string'], [m]), mode),
  frameMedian: () => page.evaluate(() => Module.ccall('tidesprint_take_frame_median', 'number', [], [])),
});

// A file of the data folder as IndexedDB holds it (IDBFS: database "/data", store "FILE_DATA"),
// as bytes; null when it is not there.
async function storedFile(page, name) {
  return page.evaluate((name) => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/' + name);
      get.onsuccess = () => resolve(get.result && get.result.contents ? Array.from(get.result.contents) : null);
      get.onerror = () => resolve(null);
    };
  }), name);
}
async function savedGame(page) {
  const bytes = await storedFile(page, 'SavedGame.json');
  return bytes ? Buffer.from(bytes).toString('utf8') : null;
}

// A notched phone: the page's safe-area insets (CSS pixels) as a phone would report them. Only
// the inset numbers change; the game finds them the way it does on a phone.
const notch = { top: 47, right: 0, bottom: 34, left: 0 };
async function emulateNotch(page) {
  await page.evaluateOnNewDocument((n) => {
    document.addEventListener('DOMContentLoaded', () => {
      const style = document.createElement('style');
      style.textContent = `#safe-area { padding: ${n.top}px ${n.right}px ${n.bottom}px ${n.left}px !important; }`;
      document.head.appendChild(style);
      window.dispatchEvent(new Event('resize'));
    });
  }, notch);
}

// Where a widget anchored to the top edge at `unitsDown` canvas units sits on this window: its
// centre that far below the inset (the canvas fits a 1080x1920 design between the insets).
async function checkBelowNotch(page, objectPath, unitsDown) {
  const point = await until(`the point of ${objectPath}`, 10, () => game(page).point(objectPath));
  const y = Number(point.split(' ')[1]);
  const scale = await page.evaluate((n) => Math.min((innerWidth - n.left - n.right) / 1080,
                                                   (innerHeight - n.top - n.bottom) / 1920), notch);
  const want = notch.top + unitsDown * scale;
  check(Math.abs(y - want) < 1, `${objectPath} sits below the notch (${y.toFixed(1)} px, want ${want.toFixed(1)})`);
}

async function openGame(page, viewport = phone) {
  const log = [];
  page.on('console', (m) => log.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => log.push(`pageerror: ${e.message}`));
  // The phone's vibrations, counted (the browser's own vibrate still runs).
  await page.evaluateOnNewDocument(() => {
    const vibrate = navigator.vibrate ? navigator.vibrate.bind(navigator) : () => true;
    window.vibrations = [];
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return vibrate(pattern); };
  });
  await page.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile', viewport });
  await page.goto(url);
  return log;
}

const figures = {};
let log = [];
try {
  // ---------------------------------------------------------------- a first launch, with taps
  const page = await browser.newPage();
  await emulateNotch(page);
  log = await openGame(page);
  const g = game(page);
  const firstFrame = await until('the first frame', 30, () => page.evaluate(() => Module.firstFrameMs));
  figures.firstFrameMs = Math.round(firstFrame);
  const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
  check(canvas[0] === 780 && canvas[1] === 1688,
        `the drawing size at pixel ratio 3 is capped at ratio 2 (${canvas.join('x')})`);

  // Installable: the manifest, its icons, and the service worker's cache named by the build.
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    return link ? (await fetch(link.href)).json() : null;
  });
  const iconSizes = (manifest?.icons ?? []).map((i) => `${i.sizes}${i.purpose === 'maskable' ? ' maskable' : ''}`);
  check(manifest && manifest.name === 'Tide Sprint' && manifest.short_name &&
        ['standalone', 'fullscreen'].includes(manifest.display) && manifest.orientation === 'portrait' &&
        manifest.theme_color && manifest.background_color &&
        ['192x192', '512x512', '512x512 maskable'].every((s) => iconSizes.includes(s)),
        `the manifest names the game, its icons and its display (${iconSizes.join(', ')})`);
  const favicon = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=icon]').href)).status);
  check(favicon === 200, `the favicon is there (${favicon})`);
  const workerSource = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  const cacheName = /const CACHE = '(tidesprint-[0-9a-f]{16})'/.exec(workerSource)?.[1];
  const cached = await until('the service worker\'s cache', 30, () => page.evaluate(async () => {
    const names = await caches.keys();
    const name = names.find((n) => n.startsWith('tidesprint-'));
    return name && (await (await caches.open(name)).keys()).length >= 5 ? names.join(' ') : null;
  }));
  check(cacheName && cached === cacheName, `the service worker caches the build in ${cached} (${cacheName})`);

  // Every touch belongs to the game: no context menu, no scrolling or pinching, nothing to scroll.
  const page_ = await page.evaluate(() => {
    const cancelled = (e) => { document.getElementById('canvas').dispatchEvent(e); return e.defaultPrevented; };
    const touch = new Touch({ identifier: 1, target: canvas, clientX: 10, clientY: 10 });
    return {
      menu: cancelled(new MouseEvent('contextmenu', { bubbles: true, cancelable: true })),
      move: cancelled(new TouchEvent('touchmove', { bubbles: true, cancelable: true, touches: [touch] })),
      overflow: document.documentElement.scrollHeight - window.innerHeight,
    };
  });
  check(page_.menu && page_.move && page_.overflow <= 0,
        `the page keeps its menu, scrolling and zoom to itself (${JSON.stringify(page_)})`);
  await g.waitScene('MyConsent');
  // Browsers allow sound only after a gesture, so the sound must be running after the first tap.
  // (Headless Chromium lets a context run before any gesture, so the wait itself shows only on
  // a phone.)
  const audioState = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  const before = await audioState();
  await g.tap('Canvas/Consent/Dialog/Card/AcceptButton');
  const after = await until('the sound running', 5, async () => {
    const state = await audioState();
    return state === 'running' ? state : null;
  }).catch(() => audioState());
  check(after === 'running', `the sound runs after the first tap (${before}, then ${after})`);
  await g.waitScene('MyMainMenu', 30);
  await g.tap('Canvas/ProfilePanel/Card/Avatar2', 15);
  // A tap on the name field gives a real text input the focus (a phone's soft keyboard).
  await g.tap('Canvas/ProfilePanel/Card/NameField');
  const focused = await until('a text input over the name field', 10, () =>
    page.evaluate(() => (document.activeElement?.tagName === 'INPUT' ? document.activeElement.id : null)));
  await page.type(`#${focused}`, 'anna');
  await sleep(200);
  check(await page.evaluate(() => document.activeElement.value) === 'anna',
        `the name is typed through the page's text input (#${focused})`);
  await g.tap('Canvas/ProfilePanel/Card/ConfirmButton');
  await g.tap('Canvas/DailyRewards/RewardsCanvas/Window/ClaimButton');
  await g.tap('Canvas/DailyRewards/RewardsCanvas/RewardPanel/Box/OkButton');
  await g.tap('Canvas/DailyRewards/RewardsCanvas/Window/CloseButton');
  await until('the main menu alone', 10, async () => !(await g.point('Canvas/DailyRewards/RewardsCanvas/Window/CloseButton')));
  await sleep(1000);
  await page.screenshot({ path: path.join(out, 'main-menu.png') });

  await g.tap('Canvas/MenuPanel/PlayButton');
  await g.tap('Canvas/CharacterPanel/NextButton');
  await g.waitScene('MyLevelSelection');
  // The browser's back gesture is the back key: the level selection goes back to the runners, the
  // menu scene opened on its character selection.
  await sleep(500);
  await page.goBack();
  await g.waitScene('MyPlayerSelection', 10).then(() => check(true, 'the browser\'s back leaves the level selection'),
                                                 () => check(false, 'the browser\'s back leaves the level selection'));
  await g.tap('Canvas/CharacterPanel/NextButton');
  await g.waitScene('MyLevelSelection');
  await sleep(500);
  await page.keyboard.press('Escape');
  await g.waitScene('MyPlayerSelection', 10).then(() => check(true, 'Escape leaves the level selection'),
                                                 () => check(false, 'Escape leaves the level selection'));
  await g.tap('Canvas/CharacterPanel/NextButton');
  await g.waitScene('MyLevelSelection');
  await checkBelowNotch(page, 'Canvas/BackButton', 110);
  await g.tap('Canvas/NormalLevelPanel/Grid/Page1/Level1');
  await g.tap('Canvas/NormalLevelPanel/PlayButton');
  await g.waitScene('MyGamePlay');
  await g.tap('Canvas/InstructionPanel/GoButton', 15);
  await g.bot('perfect');
  await g.frameMedian();  // from here on: race frames only
  await sleep(3000);
  // How often the browser shows a frame: on this machine its software WebGL sets the pace.
  figures.raceAnimationFrameMedianMs = await page.evaluate(() => new Promise((resolve) => {
    const gaps = [];
    let last = performance.now();
    const tick = (now) => {
      gaps.push(now - last);
      last = now;
      if (gaps.length < 60) return requestAnimationFrame(tick);
      gaps.sort((a, b) => a - b);
      resolve(Number(gaps[gaps.length >> 1].toFixed(1)));
    };
    requestAnimationFrame(tick);
  }));
  await page.screenshot({ path: path.join(out, 'race.png') });
  await checkBelowNotch(page, 'Canvas/HUD/LevelLabel', 80);

  // Another tab in front mid-race: the game falls silent and pauses at once, without a frame.
  const persistedBefore = await page.evaluate(() => Module.persisted);
  const front = await browser.newPage();
  await front.bringToFront();
  await sleep(100);
  let hidden = await page.evaluate(() => document.hidden);
  if (!hidden) {
    // Where this headless browser keeps a background tab visible, freeze the page as a phone does.
    const cdp = await page.target().createCDPSession();
    await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
    hidden = 'frozen';
    await sleep(100);
    await cdp.send('Page.setWebLifecycleState', { state: 'active' });
    await cdp.detach();
  }
  const silence = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  check(silence === 'suspended', `with the page out of sight (${hidden}) the sound stops: ${silence}`);
  await sleep(2900);
  await front.close();
  await page.bringToFront();
  await until('the pause panel on return', 10, () => g.point('Canvas/PausePanel/ResumeButton'))
    .then(() => check(true, 'the race is paused on return'), () => check(false, 'the race is paused on return'));
  const persistedAfter = await until('the data copied out', 10, () => page.evaluate((n) => Module.persisted > n, persistedBefore));
  check(persistedAfter, 'going out of sight wrote the data folder to IndexedDB');
  await g.tap('Canvas/PausePanel/ResumeButton');
  await until('the level won', 300, () => g.point('Canvas/LevelCompletePanel/NextButton'));
  figures.raceFrameMedianMs = Number((await g.frameMedian()).toFixed(2));
  const vibrations = await page.evaluate(() => window.vibrations);
  check(vibrations.length > 0, `with the vibration setting on, the win vibrates the phone (${JSON.stringify(vibrations)})`);
  await g.bot('off');
  await g.tap('Canvas/LevelCompletePanel/MenuButton');
  await g.waitScene('MyMainMenu');
  // The win was saved: wait for its copy into IndexedDB.
  const kept = await until('the save in IndexedDB', 15, async () => {
    const text = await savedGame(page);
    return text && JSON.parse(text).LevelsUnlocked >= 2 ? text : null;
  });
  check(true, 'the won level is saved in IndexedDB');
  check(String(JSON.parse(kept).ProfileName).toLowerCase() === 'anna', `the typed name reached the game (${JSON.parse(kept).ProfileName})`);
  // No writer thread in the browser: the frames wrote the race's analytics into the database.
  const analytics = await storedFile(page, 'analytics.db');
  check(analytics && Buffer.from(analytics.slice(0, 15)).toString() === 'SQLite format 3',
        'the analytics written at frame ends are kept too');

  // ---------------------------------------------------------------- a reload keeps it
  await page.reload();
  await until('the first frame after the reload', 30, () => page.evaluate(() => Module.firstFrameMs));
  const afterReload = await until('a scene after the reload', 30, async () => {
    const s = await g.scene();
    return s === 'MyConsent' || s === 'MyMainMenu' ? s : null;
  });
  check(afterReload !== 'MyConsent', `the reload skips the consent it kept (${afterReload})`);
  await g.waitScene('MyMainMenu', 30);
  check(!(await g.point('Canvas/ProfilePanel/Card/ConfirmButton')), 'the reload keeps the profile');
  const reloaded = await savedGame(page);
  check(reloaded && JSON.parse(reloaded).LevelsUnlocked >= 2, 'the reload keeps the unlocked level');
  const saveDir = path.join(out, 'saved');
  fs.mkdirSync(saveDir, { recursive: true });
  fs.writeFileSync(path.join(saveDir, 'SavedGame.json'), kept);
  if (args.desktop && fs.existsSync(args.desktop)) {
    const verify = spawnSync(args.desktop, ['save', 'verify', '--data-dir', saveDir], { encoding: 'utf8' });
    check(verify.status === 0, `the desktop game verifies the browser's save: ${(verify.stdout + verify.stderr).trim()}`);
  } else {
    console.log(`note: no desktop game at ${args.desktop ?? '(none given)'}; the save was not verified there`);
  }

  // ---------------------------------------------------------------- a second tab writes nothing
  const second = await browser.newPage();
  await openGame(second);
  const secondSays = await until('the second tab\'s word', 15, () =>
    second.$eval('#message', (m) => (/another tab/.test(m.textContent) ? m.textContent : null)));
  check(await second.evaluate(() => !document.querySelector('script[src="tidesprint.js"]')),
        `a second tab does not start the game: "${secondSays}"`);
  await second.close();

  // ---------------------------------------------------------------- offline, from the cache
  await until('the page under the service worker', 15, () => page.evaluate(() => !!navigator.serviceWorker.controller));
  await page.setOfflineMode(true);
  await page.reload();
  await until('the first frame offline', 30, () => page.evaluate(() => Module.firstFrameMs));
  await g.waitScene('MyMainMenu', 30).then(() => check(true, 'offline, a reload reaches the main menu'),
                                          () => check(false, 'offline, a reload reaches the main menu'));
  const offlineSave = await savedGame(page);
  check(offlineSave && JSON.parse(offlineSave).LevelsUnlocked >= 2, 'offline, the progress is there');
  await page.setOfflineMode(false);
  // The game's log lines reach the console at their own levels.
  // (The game's lines begin with the time of day; the browser's own notices are not checked.)
  const gameLines = log.map((l) => /^(\w+): [\d:.]{8,} (warning: |error: )?/.exec(l)).filter(Boolean);
  const misfiled = gameLines.filter((m) => !m[1].startsWith(m[2] === 'warning: ' ? 'warn' : m[2] ? 'error' : 'log'));
  check(misfiled.length === 0 && gameLines.some((m) => m[1] === 'log'),
        `the game's log lines reach the console at their own levels (${misfiled.slice(0, 2).map((m) => m.input).join(' | ')})`);
  await page.close();

  // ---------------------------------------------------------------- a small phone
  const small = await browser.newPage();
  await emulateNotch(small);
  await openGame(small, smallPhone);
  await until('the first frame on a small phone', 30, () => small.evaluate(() => Module.firstFrameMs));
  const smallCanvas = await small.evaluate(() => [canvas.width, canvas.height]);
  check(smallCanvas[0] === 720 && smallCanvas[1] === 1280, `a small phone at ratio 2 draws every pixel (${smallCanvas.join('x')})`);
  await game(small).waitScene('MyMainMenu', 30);
  await sleep(1000);
  await small.screenshot({ path: path.join(out, 'small-phone-main-menu.png') });
  await small.close();

  // ---------------------------------------------------------------- no IndexedDB: plays, warns
  const privatePage = await browser.newPage();
  await privatePage.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
  });
  const privateLog = await openGame(privatePage);
  await until('the first frame without IndexedDB', 30, () => privatePage.evaluate(() => Module.firstFrameMs));
  await game(privatePage).waitScene('MyConsent');
  const warning = await privatePage.$eval('#warning', (w) => (w.hidden ? '' : w.textContent));
  check(/progress will not be kept/.test(warning), `without IndexedDB the page warns: "${warning}"`);
  check(privateLog.filter((l) => /progress will not be kept/.test(l)).length === 1,
        'without IndexedDB the log has one warning line');
  await game(privatePage).tap('Canvas/Consent/Dialog/Card/AcceptButton');
  await game(privatePage).waitScene('MyMainMenu', 30).then(() => check(true, 'without IndexedDB the game plays on'),
                                                           () => check(false, 'without IndexedDB the game plays on'));
  await privatePage.close();

  // ---------------------------------------------------------------- no WebGL 2: a clear message
  const oldPage = await browser.newPage();
  await oldPage.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  await openGame(oldPage);
  const message = await oldPage.$eval('#message', (m) => m.textContent);
  check(/needs WebGL 2/.test(message), `without WebGL 2 the page says so: "${message}"`);
  check(await oldPage.evaluate(() => !document.querySelector('script[src="tidesprint.js"]')),
        'without WebGL 2 the game is not loaded');
  await oldPage.close();
} catch (e) {
  failures.push(String(e.stack ?? e));
  console.log(`FAIL ${e.message}`);
} finally {
  fs.writeFileSync(path.join(out, 'log-first-launch.txt'), log.join('\n') + '\n');
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log(`figures: first frame ${figures.firstFrameMs} ms after the page started, ` +
            `race frame median ${figures.raceFrameMedianMs} ms of the game's work, ` +
            `${figures.raceAnimationFrameMedianMs} ms between the browser's frames`);
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
