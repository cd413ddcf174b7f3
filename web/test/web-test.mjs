// Plays the browser build in Debian's headless Chromium at a phone's size with touch, as a player
// would, through the game's own server (scripts/serve): waits for the start window, taps
// "开始游戏", launches the ball with a drag, checks through the page's automation hook that energy
// dropped and the ball moved, keeps a best score across a reload, drops an aim the phone took
// (touchcancel) or hid (a hidden tab) without spending energy, pauses for a hidden tab, shows the
// card that asks to turn a sideways phone upright, starts with no network after the first visit,
// keeps the save through an update, starts without IndexedDB (or with one that throws or has no
// room), plays in two tabs at once (the higher best score and best run stay), opens the story
// and skips the opening clip, plays a run by touch that becomes the best run and, after a
// reload, plays it back with "回放最佳" (the same run as recorded, then a fresh session), and
// checks that a missing or a broken data package leaves a message on the page. A first visit on
// a throttled connection (1.6 Mbit/s, 150 ms) must show its first frame within 20 s; the late
// game, the opening clip and the first frame are also measured at 4x CPU throttling. Any console
// error or uncaught exception fails the run. Screenshots go to build/web/screens/; the figures
// are printed at the end.
//
//   node web-test.mjs BUILD_WEB_DIR [CHROMIUM] [--short]
//
// Both ways between the builds: a run the desktop build recorded plays back in the page, and a
// run played by touch in the page replays on the desktop build, the board's verifier, to the same
// state hashes.
//
// The board serves the page, and the page's best run reaches it, is replayed and ranked there, and
// the start window says so.
//
// --short (CI): the start window, one launch by touch, one reload keeping the best score, two tabs,
// the runs across the builds and the best run on the board.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawn, spawnSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2).filter((a) => !a.startsWith('--'));
const short = process.argv.includes('--short');
const root = path.resolve(args[0] || 'build/web');
const chromium = args[1] || '/usr/bin/chromium-headless-shell';
// A loaded machine (CI, other builds) runs a software-rendered page slowly: every wait stretches.
const patience = short ? 3 : 1;
const screens = path.join(root, 'screens');
const phone = { width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };
const budgetMs = 1000 / 144;

// --- The game's own server, on a copy of the page ----------------------------------------------
const serveScript = path.join(path.dirname(new URL(import.meta.url).pathname), '..', '..', 'scripts', 'serve');

// The page as served: build/web, with /missing/ (no data package) and /broken/ (a data package
// whose bytes are damaged, as a failing disk or a bad proxy leaves it) beside it.
function makeSite() {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'upshot-web-site-'));
  fs.cpSync(root, site, { recursive: true, filter: (from) => !from.startsWith(screens) });
  const files = readFiles(site);
  for (const variant of ['missing', 'broken']) {
    const dir = path.join(site, variant);
    fs.mkdirSync(dir);
    for (const name of fs.readdirSync(root)) {
      const from = path.join(root, name);
      if (fs.statSync(from).isFile()) fs.copyFileSync(from, path.join(dir, name));
    }
    for (const suffix of ['', '.br', '.gz']) fs.rmSync(path.join(dir, files.data.url + suffix), { force: true });
    fs.rmSync(path.join(dir, 'sw.js'));
  }
  // Damaged: the same length, the content's JSON overwritten from its first byte on.
  const good = fs.readFileSync(path.join(root, files.data.url));
  fs.writeFileSync(path.join(site, 'broken', files.data.url), Buffer.concat([Buffer.alloc(4096, 0x7a), good.subarray(4096)]));
  return { site, files };
}

// The build's file table, as page.js holds it.
function readFiles(dir) {
  const html = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
  const pageName = html.match(/src="(page\.[0-9a-f]+\.js)"/)[1];
  const page = fs.readFileSync(path.join(dir, pageName), 'utf8');
  return JSON.parse(page.match(/var FILES = (\{.*\});/)[1]);
}

let server = null;
async function startServer(site, port = 0) {
  const child = spawn('python3', [serveScript, '--quiet', '--port', String(port), site], { stdio: ['ignore', 'ignore', 'pipe'] });
  const address = await new Promise((resolve, reject) => {
    let said = '';
    child.stderr.on('data', (chunk) => {
      said += chunk;
      const m = said.match(/at (http:\/\/[^/]+)\//);
      if (m) resolve(m[1]);
    });
    child.on('exit', (code) => reject(new Error(`scripts/serve ended (${code}): ${said}`)));
  });
  server = child;
  return address;
}
function stopServer() {
  if (server) server.kill();
  server = null;
}

// The bytes a page's requests brought over the wire (compressed as sent), by request, from the
// browser's own accounting.
async function countBytes(page) {
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  const counter = { client, bytes: 0, encodings: {}, names: {}, until: null };
  client.on('Network.responseReceived', (e) => {
    const name = new URL(e.response.url).pathname.split('/').pop();
    counter.names[e.requestId] = name;
    counter.encodings[name] = e.response.headers['content-encoding'] || e.response.headers['Content-Encoding'] || 'identity';
  });
  // What the first frame needs: everything but the packages that come after it and the service worker.
  client.on('Network.loadingFinished', (e) => {
    const name = counter.names[e.requestId] || '';
    if (!/^upshot-(music|clips)\./.test(name) && name !== 'sw.js') counter.bytes += e.encodedDataLength;
  });
  return counter;
}

// --- Helpers ------------------------------------------------------------------------------------
const failures = [];
const figures = {};
function check(condition, what) {
  console.log((condition ? 'ok   ' : 'FAIL ') + what);
  if (!condition) failures.push(what);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function ask(page, request) {
  const answer = await page.evaluate((r) => window.upshot.request(r), request);
  if (!answer.ok) throw new Error(`${JSON.stringify(request)} → ${answer.error}`);
  return answer;
}

async function waitFor(page, what, test, timeoutMs = 20000) {
  timeoutMs *= patience;
  const start = Date.now();
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() - start > timeoutMs) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

async function find(page, query) {
  return (await ask(page, { cmd: 'find', ...query })).objects.filter((o) => o.activeInHierarchy);
}

// The object that carries a component of `type` (its name may change; its type says what it is).
async function idOf(page, type) {
  const [object] = await find(page, { type });
  if (!object) throw new Error(`no active ${type}`);
  return object.id;
}

// A point of the game's screen (pixels, bottom-left origin) → the page's CSS pixels.
async function toPage(page, position) {
  const { screen } = await ask(page, { cmd: 'state' });
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  return { x: box.x + (position[0] / screen[0]) * box.width, y: box.y + (1 - position[1] / screen[1]) * box.height };
}

// A finger's tap: down, a moment, up (a tap inside one frame is no tap a person makes).
async function touchTap(page, at) {
  await page.touchscreen.touchStart(at.x, at.y);
  await sleep(120);
  await page.touchscreen.touchEnd();
}

// The middle of a UI object on the game's screen: its rectangle's centre, not its pivot.
async function centreOf(page, object) {
  const rect = (await ask(page, { cmd: 'get', id: object.id, component: 'RectTransform' })).fields;
  const [x, y] = rect.position;
  return [x + (0.5 - rect.pivot[0]) * rect.sizeDelta[0] * rect.localScale[0],
    y + (0.5 - rect.pivot[1]) * rect.sizeDelta[1] * rect.localScale[1]];
}

// Taps the middle of a button once it has come to rest (windows slide and scale in).
async function tapObject(page, name) {
  let last = null;
  const button = await waitFor(page, `${name} at rest`, async () => {
    const [now] = await find(page, { name });
    const still = now && last && Math.hypot(now.position[0] - last.position[0], now.position[1] - last.position[1]) < 3;
    last = now;
    if (!still) await sleep(250);
    return still && now;
  });
  await touchTap(page, await toPage(page, await centreOf(page, button)));
}

// A file of the game's save folder as the page holds it (null when there is none).
async function readSaved(page, file) {
  return page.evaluate((f) => {
    try { return new TextDecoder().decode(window.Module.FS.readFile(f)); } catch (e) { return null; }
  }, file);
}

async function shoot(page, name) {
  await page.screenshot({ path: path.join(screens, name) });
  console.log(`     screenshot ${path.join('screens', name)}`);
}

const firstFrame = (page) => page.evaluate(() => window.upshot.started && window.upshot.request({ cmd: 'state' }).frame > 0);

// `where`: the browser, or a context of its own. `network`: { latency ms, bytesPerSecond } to
// throttle the connection; `cpu`: Chromium's CPU slowdown; `before(page)`: runs before the page loads.
async function openGame(where, url, { network = null, cpu = 1, before = null, viewport = phone } = {}) {
  const page = await where.newPage();
  const browser = where.browser ? where.browser() : where;
  await page.emulate({ viewport, userAgent: (await browser.userAgent()).replace('Headless', '') + ' Mobile' });
  page.on('console', (message) => {
    // Chromium's note on SDL's handler, which asks a touchcancel (never cancelable) not to scroll.
    if (/cancel a touchcancel event/.test(message.text())) return;
    // The page asks its own origin once whether a board serves it; a plain server says no.
    if (/\/api\/status$/.test(message.location().url || '')) return;
    if (message.type() === 'error') failures.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => failures.push(`uncaught exception: ${error.message}`));
  const counter = await countBytes(page);
  if (network) {
    await counter.client.send('Network.emulateNetworkConditions', { offline: false, latency: network.latency,
      downloadThroughput: network.bytesPerSecond, uploadThroughput: network.bytesPerSecond });
  }
  if (cpu > 1) await counter.client.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  // The page offers automation only when asked for before it loads.
  await page.evaluateOnNewDocument(() => { window.upshotAutomation = true; });
  if (before) await before(page);
  const start = Date.now();
  await page.goto(url);
  await waitFor(page, 'the first frame', () => firstFrame(page), network ? 90000 : 60000);
  return { page, firstFrameMs: Date.now() - start, firstFrameBytes: counter.bytes, counter };
}

async function reloadGame(page) {
  await page.reload();
  await waitFor(page, 'the first frame after the reload', () => firstFrame(page), 60000);
}

// --- The run ------------------------------------------------------------------------------------
async function playEndless(page, label = '') {
  await waitFor(page, 'the start window', async () => (await find(page, { name: 'StartWnd' })).length > 0);
  const prefix = label ? 'offline-' : '';
  await shoot(page, prefix + 'start.png');
  await tapObject(page, 'Start');
  await waitFor(page, 'endless mode', async () => (await ask(page, { cmd: 'state' })).scene === 'Level_Infinite');
  await sleep(1500);
  await shoot(page, prefix + 'endless.png');

  const energyBefore = (await ask(page, { cmd: 'get', singleton: 'EnergyMgr' })).fields.energyCount;
  const [ballBefore] = await find(page, { tag: 'Player' });
  // Press below the ball, hold, drag down and let go: the ball flies up.
  const from = await toPage(page, [540, 700]);
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 10; ++i) {
    await page.touchscreen.touchMove(from.x, from.y + i * 15);
    await sleep(30);
  }
  await page.touchscreen.touchEnd();
  // Read at once: the tanks refill one unit every few seconds.
  const energyAfter = await waitFor(page, 'the launch', async () => {
    const now = (await ask(page, { cmd: 'get', singleton: 'EnergyMgr' })).fields.energyCount;
    return now < energyBefore && now;
  }, 2000).catch(() => energyBefore);
  // A software-rendered page on a busy machine runs few frames a second, so give the flight a few
  // seconds of wall time to cover its first unit.
  const distanceFromStart = async () => {
    const [ball] = await find(page, { tag: 'Player' });
    return Math.hypot(ball.position[0] - ballBefore.position[0], ball.position[1] - ballBefore.position[1]);
  };
  const moved = await waitFor(page, 'the flight', async () => {
    const distance = await distanceFromStart();
    return distance > 1 && distance;
  }, 4000).catch(distanceFromStart);
  check(energyAfter < energyBefore, `${label}a touch launch costs energy (${energyBefore} → ${energyAfter})`);
  check(moved > 1, `${label}the ball moved (${moved.toFixed(2)} units)`);
  await shoot(page, prefix + 'launched.png');
}

async function endRunWithBest(page, points, screenshot = true) {
  await ask(page, { cmd: 'call', id: await idOf(page, 'EndlessScore'), component: 'EndlessScore', method: 'AddPoint', args: [points] });
  await ask(page, { cmd: 'call', id: await idOf(page, 'EndlessScore'), component: 'EndlessScore', method: 'Dead' });
  await sleep(500);
  if (screenshot) await shoot(page, 'game-over.png');
}

async function checkBestKept(page, points) {
  const saved = await readSaved(page, '/save/PlayerData.sav');
  check(saved !== null && JSON.parse(saved).playerPoint === points, `the best score came back from IndexedDB (${saved})`);
  await tapObject(page, 'Start');
  await waitFor(page, 'endless mode', async () => (await ask(page, { cmd: 'state' })).scene === 'Level_Infinite');
  await sleep(300);
  const best = (await ask(page, { cmd: 'get', id: await idOf(page, 'EndlessScore'), component: 'EndlessScore' })).fields.highPoint;
  check(best === points, `the game shows the kept best score (${best})`);
}

async function measureLateGame(page, label = '') {
  // The benchmark's late game: score 1700 with the boss's rain, a course full of obstacles, the
  // ball hovering out of the way so the run goes on.
  await ask(page, { cmd: 'set', id: (await find(page, { tag: 'Player' }))[0].id, component: 'Rigidbody2D', fields: { gravityScale: 0, velocity: [0, 0] } });
  await ask(page, { cmd: 'call', id: await idOf(page, 'EndlessScore'), component: 'EndlessScore', method: 'AddPoint', args: [1700] });
  for (let batch = 0; batch < 80 && (await find(page, { type: 'EndlessObstacle' })).length < 150; ++batch) {
    await ask(page, { cmd: 'call', id: await idOf(page, 'EndlessSpawner'), component: 'EndlessSpawner', method: 'Spawn' });
    await sleep(20);
  }
  await sleep(5000);  // the rain reaches its steady fall
  await shoot(page, 'late-game.png');
  // Drawn, as a player sees it; then the game's own work alone, as the desktop benchmark measures.
  for (const drawn of [true, false]) {
    await page.evaluate((on) => window.upshot.setDrawing(on), drawn);
    await page.evaluate(() => window.upshot.frameCosts());
    await sleep(5000);
    const costs = await page.evaluate(() => window.upshot.frameCosts());
    costs.objects = (await find(page, { type: 'EndlessObstacle' })).length;
    figures[(drawn ? 'lateGameDrawn' : 'lateGame') + label] = costs;
    check(costs.frames > 10, `late-game frames ${drawn ? 'drawn' : 'not drawn'}${label ? ' (' + label + ')' : ''} were measured (${costs.frames} frames, ` +
      `${costs.objects} obstacles out)`);
  }
  await page.evaluate(() => window.upshot.setDrawing(true));
}

async function hideTheTab(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(300);
  const { timeScale } = await ask(page, { cmd: 'state' });
  check(timeScale === 0, `a hidden tab pauses the game (time scale ${timeScale})`);
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

async function playOpeningClip(page, label = '') {
  await tapObject(page, 'Story');
  const playing = async () => {
    for (const player of await find(page, { type: 'VideoPlayer' })) {
      if ((await ask(page, { cmd: 'call', id: player.id, component: 'VideoPlayer', method: 'isPlaying' })).result)
        return true;
    }
    return false;
  };
  await waitFor(page, 'the opening clip', playing, 40000);
  await page.evaluate(() => window.upshot.frameCosts());
  await sleep(2500);  // into the clip, past its first caption
  figures['clip' + label] = await page.evaluate(() => window.upshot.frameCosts());
  check(await playing(), 'the opening clip plays in the page');
  await shoot(page, 'opening-clip.png');
  // "跳过" sits in the pause menu: the pause button opens it.
  if ((await find(page, { name: 'Skip' })).length === 0) await tapObject(page, 'Pause');
  await waitFor(page, 'the skip button', async () => (await find(page, { name: 'Skip' })).length > 0, 5000);
  await shoot(page, 'skip.png');
  await tapObject(page, 'Skip');
  await waitFor(page, 'the first level', async () => (await ask(page, { cmd: 'state' })).scene === 'Level_1');
  await sleep(800);
  await shoot(page, 'level-1.png');
  check(!(await playing()), '"跳过" ends the clip and the story goes on in Level_1');
}

// --- The best run, recorded as it is played and played back from the start window -----------
const bestRunFile = '/save/BestRun.jsonl';

async function currentPoints(page) {
  return (await ask(page, { cmd: 'get', id: await idOf(page, 'EndlessScore'), component: 'EndlessScore' })).fields.currentPoint;
}

// A real run by touch alone, so its recording replays exactly: launches straight up at the
// obstacle above the start until the run scores, then none until the ball falls to its death.
async function playRunThatScores(page) {
  await waitFor(page, 'the start window', async () => (await find(page, { name: 'StartWnd' })).length > 0);
  check((await find(page, { name: 'ReplayBest' })).length === 0, 'without a best run there is no "回放最佳"');
  await tapObject(page, 'Start');
  await waitFor(page, 'endless mode', async () => (await ask(page, { cmd: 'state' })).scene === 'Level_Infinite');
  await sleep(1000);
  const from = await toPage(page, [540, 700]);
  for (let launch = 0; launch < 8 && (await currentPoints(page)) === 0; ++launch) {
    await page.touchscreen.touchStart(from.x, from.y);
    await sleep(200);
    for (let i = 1; i <= 6; ++i) {
      await page.touchscreen.touchMove(from.x, from.y + i * 20);
      await sleep(30);
    }
    await page.touchscreen.touchEnd();
    await sleep(2000);
  }
  const points = await currentPoints(page);
  check(points > 0, `straight launches by touch score (${points} points)`);
  const recorded = await waitFor(page, 'the death that keeps the best run', () => readSaved(page, bestRunFile), 60000);
  check(JSON.parse(recorded.split('\n')[0]).upshot === 'replay', `the run is recorded beside the save (${recorded.length} bytes)`);
  await shoot(page, 'best-run-over.png');
}

// After a reload (so the file comes back from IndexedDB) "回放最佳" shows; a tap plays the run back
// in the page, as it was played, and a fresh session follows.
async function replayBestRun(page, lines) {
  await reloadGame(page);
  check((await readSaved(page, bestRunFile)) !== null, 'the best run came back from IndexedDB');
  await waitFor(page, '"回放最佳"', async () => (await find(page, { name: 'ReplayBest' })).length > 0, 10000);
  await shoot(page, 'start-with-replay.png');
  lines.length = 0;
  await tapObject(page, 'ReplayBest');
  await waitFor(page, 'the replay in endless mode', async () => (await ask(page, { cmd: 'state' })).scene === 'Level_Infinite', 20000);
  const [ballAtStart] = await find(page, { tag: 'Player' });
  const distanceFromStart = async () => {
    const [ball] = await find(page, { tag: 'Player' });
    return ball ? Math.hypot(ball.position[0] - ballAtStart.position[0], ball.position[1] - ballAtStart.position[1]) : 0;
  };
  // The run's first launch comes as late as it came in the run: a second or two in.
  const flown = await waitFor(page, 'the replayed launch', async () => {
    const distance = await distanceFromStart();
    return distance > 0.5 && distance;
  }, 30000).catch(distanceFromStart);
  await shoot(page, 'replay.png');
  check(flown > 0.5, `the replay launches the ball without a touch (${flown.toFixed(2)} units)`);
  const verdict = await waitFor(page, 'the end of the replay', () => lines.find((l) => l.startsWith('replay: ')), 120000);
  check(verdict.startsWith('replay: the same run as recorded'), `the page plays the run back as recorded (${verdict})`);
  await waitFor(page, 'a fresh session', async () => (await find(page, { name: 'StartWnd' })).length > 0, 20000);
  await sleep(500);
  check((await find(page, { name: 'ReplayBest' })).length > 0, 'a fresh session follows with its start window');
  await shoot(page, 'after-replay.png');
}

async function checkBestRunReplay(browser, base) {
  // A browser context of its own: empty storage, so the first run that scores is the best.
  const context = await browser.createBrowserContext();
  const { page } = await openGame(context, base + '/');
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  await playRunThatScores(page);
  await checkPageRunOnDesktop(page);
  await replayBestRun(page, lines);
  await context.close();
}

// --- The board of runs --------------------------------------------------------------------------
// The board serves the page (upshot-board serve --page), and the page sends its best run to its
// own origin: the board replays it and ranks the score the replay reaches, and the start window
// says so. A page elsewhere reaches the board across origins (the board allows any origin, and
// the page sends no cookies: the player's token travels in its own header).
const boardProgram = process.env.UPSHOT_BOARD_PROGRAM || path.join(root, '..', 'release', 'upshot-board');

async function startBoard(site) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'upshot-web-board-'));
  const child = spawn(boardProgram, ['serve', '--db', path.join(scratch, 'board.sqlite'), '--port', '0', '--verifiers', '1',
    '--scratch', scratch, '--page', site], { stdio: ['ignore', 'pipe', 'pipe'] });
  const address = await new Promise((resolve, reject) => {
    let said = '';
    const hear = (chunk) => {
      said += chunk;
      const m = said.match(/listening on (http:\/\/[^/]+)\//);
      if (m) resolve(m[1]);
    };
    child.stdout.on('data', hear);
    child.stderr.on('data', hear);
    child.on('exit', (code) => reject(new Error(`upshot-board ended (${code}): ${said}`)));
  });
  const stop = () => {
    child.kill();
    fs.rmSync(scratch, { recursive: true, force: true });
  };
  return { address, stop };
}

async function boardJson(address, what) {
  const response = await fetch(address + what);
  return response.json();
}

async function checkRunsReachTheBoard(browser, site) {
  const board = await startBoard(site);
  try {
    const context = await browser.createBrowserContext();
    const { page } = await openGame(context, board.address + '/');
    const lines = [];
    page.on('console', (message) => lines.push(message.text()));
    await playRunThatScores(page);
    const score = JSON.parse((await readSaved(page, bestRunFile)).split('\n')[0]).score;
    const player = await waitFor(page, 'the board\'s player file', async () => readSaved(page, '/save/BoardPlayer.json'), 10000);
    const id = JSON.parse(player).player;
    const mine = await waitFor(page, 'the run ranked on the board', async () => {
      const you = (await boardJson(board.address, `/api/boards/endless?player=${id}`)).you;
      if (!you) await sleep(250);
      return you;
    }, 60000).catch(() => null);
    check(mine && mine.score === score, `the page's best run reaches the board at its own origin, ranked at the score its replay reaches (${mine && mine.score}, the run's ${score})`);
    // Back on the start window, its notice line says what the board made of the run.
    await tapObject(page, 'ButtonHome');
    await waitFor(page, 'the start window', async () => (await find(page, { name: 'StartWnd' })).length > 0);
    const tips = async () => (await ask(page, { cmd: 'get', path: 'Game/Canvas/StartWnd/Tips', component: 'Text' })).fields.text;
    const told = await waitFor(page, 'the verdict on the start window', async () => {
      const text = await tips();
      return text.includes(`排行榜已收录这局：${score} 分`) && text;
    }, 20000).catch(tips);
    check(told.includes(`排行榜已收录这局：${score} 分`), `the start window tells the player the board ranked the run ("${told}")`);
    await shoot(page, 'board-ranked.png');
    await context.close();
  } finally {
    board.stop();
  }
}

// --- One game on both builds ----------------------------------------------------------------
// The board's verifier is the desktop build: a run played in the page must replay there to the
// same state hashes, and a run recorded on the desktop must play back in the page as recorded.
const desktopGame = process.env.UPSHOT_DESKTOP_GAME || path.join(root, '..', 'release', 'upshot');

function runDesktop(args) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'upshot-web-desktop-'));
  try {
    const run = spawnSync(desktopGame, ['--headless', '--quiet', '--data-dir', path.join(scratch, 'data'), ...args(scratch)],
      { encoding: 'utf8', timeout: 120000 });
    return { out: (run.stdout || '') + (run.stderr || ''), status: run.status, scratch };
  } catch (error) {
    fs.rmSync(scratch, { recursive: true, force: true });
    throw error;
  }
}

async function checkPageRunOnDesktop(page) {
  const recorded = await readSaved(page, bestRunFile);
  const { out, scratch } = runDesktop((dir) => {
    fs.writeFileSync(path.join(dir, 'page-run.jsonl'), recorded);
    return ['--replay', path.join(dir, 'page-run.jsonl')];
  });
  fs.rmSync(scratch, { recursive: true, force: true });
  const verdict = (out.match(/^replay: .*$/m) || [out.trim()])[0];
  check(verdict.startsWith('replay: the same run as recorded'), `the desktop build replays the page's run as played (${verdict})`);
}

async function checkDesktopRunInPage(browser, base) {
  const { out, scratch } = runDesktop((dir) => ['--autoplay', '12', '--seed', '48', '--record', path.join(dir, 'desktop-run.jsonl')]);
  const recording = fs.readFileSync(path.join(scratch, 'desktop-run.jsonl'), 'utf8');
  fs.rmSync(scratch, { recursive: true, force: true });
  const desktopEnd = (out.match(/^end at frame \d+: state [0-9a-f]+$/m) || ['(none)'])[0];
  const context = await browser.createBrowserContext();
  const { page } = await openGame(context, base + '/');
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  // As the best run kept beside the save: "回放最佳" plays it back after a reload.
  await page.evaluate((text) => new Promise((resolve) => {
    window.Module.FS.writeFile('/save/BestRun.jsonl', text);
    window.Module.FS.syncfs(false, resolve);
  }), recording);
  await reloadGame(page);
  await tapObject(page, 'ReplayBest');
  const verdict = await waitFor(page, 'the end of the desktop run', () => lines.find((l) => l.startsWith('replay: ')), 120000);
  check(verdict.startsWith('replay: the same run as recorded') && lines.includes(desktopEnd),
    `the page plays the desktop's run back as recorded (${verdict}; the desktop's ${desktopEnd})`);
  await context.close();
}

// The desktop's run in the page; with --short also a run by touch from a page of its own on the
// desktop (the whole test sends the best run's recording there before the page plays it back).
async function checkRunsAcrossBuilds(browser, base) {
  await checkDesktopRunInPage(browser, base);
  if (!short) return;  // the page's run goes to the desktop with the best-run replay
  const context = await browser.createBrowserContext();
  const { page } = await openGame(context, base + '/');
  await playRunThatScores(page);
  await checkPageRunOnDesktop(page);
  await context.close();
}

// A missing package says to check the network; a damaged one says to reload or clear the site's
// data, and what was wrong goes to the console only.
async function checkBrokenPackages(browser, base) {
  // In Chinese for a reader whose browser asks for it, in English for everyone else.
  for (const [variant, expected, what, languages] of [
    ['missing', /加载失败/, 'a data package that fails to load', ['zh-CN', 'zh']],
    ['missing', /could not be loaded/, 'a data package that fails to load, in English', ['en-GB', 'en']],
    ['broken', /清除本站数据/, 'a damaged data package', ['zh-CN']]]) {
    const page = await browser.newPage();
    await page.emulate({ viewport: phone });
    await page.evaluateOnNewDocument((list) => Object.defineProperty(navigator, 'languages', { get: () => list }), languages);
    await page.goto(`${base}/${variant}/`);
    const shown = await waitFor(page, 'the failure message', () =>
      page.evaluate(() => {
        const box = document.getElementById('failure');
        return getComputedStyle(box).display !== 'none' && box.textContent;
      }), 30000);
    await shoot(page, `${variant}-package-${languages[0]}.png`);
    check(expected.test(shown) && !/\.json|\.data/.test(shown), `${what} leaves a message a player can act on ("${shown}")`);
    await page.close();
  }
}

// Energy and the ball before and after `gesture`: a dropped aim spends nothing and launches nothing.
async function expectNothingSpent(page, what, gesture) {
  const energy = async () => (await ask(page, { cmd: 'get', singleton: 'EnergyMgr' })).fields.energyCount;
  await waitFor(page, 'full energy', async () => (await energy()) === 5, 20000);
  const [ballBefore] = await find(page, { tag: 'Player' });
  await gesture();
  await sleep(1200);
  const [ballAfter] = await find(page, { tag: 'Player' });
  const moved = Math.hypot(ballAfter.position[0] - ballBefore.position[0], ballAfter.position[1] - ballBefore.position[1]);
  const after = await energy();
  check(after === 5 && moved < 0.5, `${what} costs nothing (energy 5 → ${after}, the ball moved ${moved.toFixed(2)} units)`);
}

async function checkDroppedAims(page, client) {
  const from = await toPage(page, [540, 700]);
  // The whole gesture through one DevTools session, which alone can cancel the touch it began.
  const touch = (type, y) => client.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' || type === 'touchCancel' ? [] : [{ x: from.x, y, id: 1 }] });
  const aim = async () => {
    await touch('touchStart', from.y);
    for (let i = 1; i <= 8; ++i) {
      await touch('touchMove', from.y + i * 15);
      await sleep(40);
    }
    await sleep(300);
  };
  await expectNothingSpent(page, 'a touch the phone takes (touchcancel) mid-aim', async () => {
    await aim();
    await touch('touchCancel');
  });
  const { timeScale } = await ask(page, { cmd: 'state' });
  check(timeScale === 1, `after a cancelled aim time runs again (time scale ${timeScale})`);
  await expectNothingSpent(page, 'a tab hidden mid-aim', async () => {
    await aim();
    await setHidden(page, true);
    await sleep(300);
    await touch('touchEnd');
    await setHidden(page, false);
  });
}

async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    if (h) {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The settings panel's full-screen switch works in the page: the tap itself asks for it.
async function checkFullscreenSwitch(page) {
  await tapObject(page, 'Settings');
  const toggle = await waitFor(page, 'the full-screen switch', async () =>
    (await find(page, { name: 'Toggle' })).find((o) => o.path.endsWith('Fullscreen/Toggle')), 10000);
  await sleep(1000);  // the panel comes to rest
  await touchTap(page, await toPage(page, await centreOf(page, toggle)));
  const on = await waitFor(page, 'full screen', () => page.evaluate(() => Boolean(document.fullscreenElement)), 5000).catch(() => false);
  await sleep(300);
  const setting = (await ask(page, { cmd: 'state' }));
  check(on, `the settings panel's full-screen switch puts the page in full screen (${JSON.stringify(setting.screen)})`);
  await touchTap(page, await toPage(page, await centreOf(page, toggle)));
  const off = await waitFor(page, 'full screen off', () => page.evaluate(() => !document.fullscreenElement), 5000).catch(() => false);
  check(off, 'and a second tap leaves it');
  await tapObject(page, 'Back');
}

// A phone turned sideways: the card asks to turn it back and the game waits under it.
async function checkSideways(page) {
  if ((await ask(page, { cmd: 'state' })).timeScale === 0) await tapObject(page, 'Continue');
  await waitFor(page, 'the game running', async () => (await ask(page, { cmd: 'state' })).timeScale === 1, 5000);
  await page.setViewport({ ...phone, width: phone.height, height: phone.width, isLandscape: true });
  const shown = await waitFor(page, 'the card to turn the phone', () =>
    page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none'), 5000).catch(() => false);
  await sleep(300);
  const { timeScale } = await ask(page, { cmd: 'state' });
  await shoot(page, 'sideways.png');
  check(shown && timeScale === 0, `a phone held sideways shows the card to turn it, the game paused (time scale ${timeScale})`);
  await page.setViewport(phone);
  const gone = await waitFor(page, 'the card to go', () =>
    page.evaluate(() => getComputedStyle(document.getElementById('turn')).display === 'none'), 5000).catch(() => false);
  check(gone, 'held upright again, the card goes');
}

// The files of the save folder, by name.
async function saveFolder(page) {
  return page.evaluate(() => {
    const FS = window.Module.FS;
    const files = {};
    for (const name of FS.readdir('/save')) {
      if (name === '.' || name === '..' || !FS.isFile(FS.stat('/save/' + name).mode)) continue;
      files[name] = new TextDecoder().decode(FS.readFile('/save/' + name));
    }
    return files;
  });
}

async function waitForOfflineCopy(page) {
  return waitFor(page, 'the service worker to keep the page', () => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.active) return false;
    const names = await caches.keys();
    return names.length > 0 && names[names.length - 1];
  }), 60000);
}

// After a first visit the game starts and plays with the network gone.
async function checkOffline(browser, site) {
  let { page } = await openGame(browser, base() + '/');
  const cache = await waitForOfflineCopy(page);
  check(Boolean(cache), `the service worker kept this version's files (${cache})`);
  await page.close();
  const address = base();
  stopServer();
  ({ page } = await openGame(browser, address + '/'));
  await waitFor(page, 'the start window offline', async () => (await find(page, { name: 'StartWnd' })).length > 0);
  await shoot(page, 'offline-start.png');
  await playEndless(page, 'offline: ');
  const late = await waitFor(page, 'the music and clips offline', () => page.evaluate(() => window.upshot.late.state === 0), 10000).catch(() => false);
  check(late, 'offline, the music and the story\'s clips come from the kept copy too');
  await page.close();
  await startServer(site, Number(new URL(address).port));
}

// A new version on the server: the next start brings it, and the save, the settings and the
// best run are all still there.
async function checkUpdate(browser, site) {
  let { page } = await openGame(browser, base() + '/');
  const before = await saveFolder(page);
  const oldCache = await waitForOfflineCopy(page);
  const worker = path.join(site, 'sw.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'test-update'"));
  fs.appendFileSync(path.join(site, 'index.html'), '<!-- the next version -->\n');
  for (const name of ['sw.js', 'index.html'])  // their precompressed copies would be the old version's
    for (const suffix of ['.br', '.gz']) fs.rmSync(path.join(site, name + suffix), { force: true });
  await reloadGame(page);  // the browser finds the new worker; it waits for the old version's page to go
  await page.close();
  ({ page } = await openGame(browser, base() + '/'));
  const newCache = await waitFor(page, 'the new version to take over', () => page.evaluate(async () => {
    const names = await caches.keys();
    return names.length === 1 && names[0] === 'upshot-test-update' && names[0];
  }), 60000).catch(() => null);
  check(newCache === 'upshot-test-update', `the update takes over on the next start, the old files dropped (${oldCache} → ${newCache})`);
  await reloadGame(page);
  const after = await saveFolder(page);
  const same = Object.keys(before).length > 0 && Object.keys(before).every((name) => after[name] === before[name]);
  check(same, `the update keeps every file of the save folder (${Object.keys(before).join(', ')})`);
  await page.close();
}

// Whatever storage the browser allows, the game starts, plays and says once that scores are not kept.
async function checkStorageFallbacks(browser) {
  const cases = [
    ['no IndexedDB', () => Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined })],
    ['an IndexedDB whose open() throws', () => {
      IDBFactory.prototype.open = () => { throw new DOMException('storage is blocked', 'SecurityError'); };
    }],
    ['an IndexedDB with no room', () => {
      IDBObjectStore.prototype.put = () => { throw new DOMException('no room', 'QuotaExceededError'); };
    }],
  ];
  for (const [what, script] of cases) {
    const context = await browser.createBrowserContext();
    const { page } = await openGame(context, base() + '/', { before: (p) => p.evaluateOnNewDocument(script) });
    await tapObject(page, 'Start');
    await waitFor(page, 'endless mode', async () => (await ask(page, { cmd: 'state' })).scene === 'Level_Infinite');
    await endRunWithBest(page, 12, false);  // a save to write
    const notice = await waitFor(page, 'the notice that scores are not kept', () => page.evaluate(() => {
      const box = document.getElementById('saves');
      return getComputedStyle(box).display !== 'none' && box.textContent;
    }), 10000).catch(() => null);
    check(Boolean(notice), `with ${what} the game starts, plays and says scores are not kept ("${notice}")`);
    await context.close();
  }
}

// --- Two tabs of one origin at once --------------------------------------------------------------
// A file of the save folder as IndexedDB holds it now, whichever tab wrote it (null when none).
async function storedFile(page, file) {
  return page.evaluate((f) => new Promise((resolve) => {
    const open = indexedDB.open('/save');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(f);
      get.onerror = () => resolve(null);
      get.onsuccess = () => {
        db.close();
        resolve(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null);
      };
    };
  }), file);
}

// A run in endless mode (or the daily run, with 'Daily') that ends with `points`: the game saves
// its best. A run changed through automation is not kept as a recording, so `keepRun` writes
// one as the game keeps a better run: a file of the save folder, then the write-back.
async function endRunAt(page, points, button = 'Start') {
  await waitFor(page, 'the start window', async () => (await find(page, { name: 'StartWnd' })).length > 0);
  await tapObject(page, button);
  await waitFor(page, 'endless mode', async () => (await ask(page, { cmd: 'state' })).scene === 'Level_Infinite');
  await endRunWithBest(page, points, false);
}

async function keepRun(page, file, header) {
  await page.evaluate((f, h) => {
    window.Module.FS.writeFile(f, JSON.stringify({ upshot: 'replay', ...h }) + '\n{"end":0,"hash":"0"}\n');
    window.Module.upshotSaves.persist();
  }, file, header);
}

const storedPoint = async (page) => {
  const stored = await storedFile(page, '/save/PlayerData.sav');
  return stored && JSON.parse(stored).playerPoint;
};
const storedDailyScores = async (page) => {
  const best = await storedFile(page, '/save/DailyBest.json'), run = await storedFile(page, '/save/DailyRun.jsonl');
  return { best: best && JSON.parse(best).score, run: run && JSON.parse(run.split('\n')[0]).score };
};
const storedRunScore = async (page) => {
  const stored = await storedFile(page, bestRunFile);
  return stored && JSON.parse(stored.split('\n')[0]).score;
};

// Both tabs start from the same folder. The second says once that another tab plays, and plays
// on. The first ends a run at 500, then the second one at 300: the stored best score and best run
// stay the first's, and the second tab takes them as its own. Settings the second tab saved stay
// too when the first saves again without touching them.
async function checkTwoTabs(browser) {
  const context = await browser.createBrowserContext();
  const said = [[], []];
  const watch = (lines) => (page) => {
    page.on('console', (message) => lines.push(message.text()));
    return page.evaluateOnNewDocument(() => {
      new MutationObserver(() => {
        const box = document.getElementById('tabs');
        if (box && box.style.display === 'block') window.anotherTabShown = box.textContent;
      }).observe(document, { attributes: true, subtree: true, attributeFilter: ['style'] });
    });
  };
  const { page: first } = await openGame(context, base() + '/', { before: watch(said[0]) });
  const { page: second } = await openGame(context, base() + '/', { before: watch(said[1]) });
  const shown = await waitFor(second, 'the note that another tab plays', () => second.evaluate(() => window.anotherTabShown), 10000)
    .catch(() => null);
  const lines = said.map((tab) => tab.filter((line) => /another tab/.test(line)).length);
  check(Boolean(shown) && lines[0] === 0 && lines[1] === 1 && !(await first.evaluate(() => window.anotherTabShown)),
    `the second tab says once that another tab plays ("${shown}"; console lines ${lines.join(', ')})`);

  await endRunAt(first, 500);
  await keepRun(first, bestRunFile, { score: 500 });
  await waitFor(first, 'the first tab\'s best stored', async () => (await storedPoint(first)) === 500 && (await storedRunScore(first)) === 500,
    10000).catch(() => null);
  await second.evaluate(() => {
    window.Module.FS.writeFile('/save/settings.json', JSON.stringify({ musicVolume: 0.25 }));  // as a settings save writes
    window.Module.upshotSaves.persist();
  });
  await endRunAt(second, 300);
  await keepRun(second, bestRunFile, { score: 300 });
  await sleep(1500);
  const point = await storedPoint(second), runScore = await storedRunScore(second);
  check(point === 500 && runScore === 500, `the higher best score and best run stay whichever tab saved last (${point}, run ${runScore})`);
  const taken = JSON.parse(await readSaved(second, '/save/PlayerData.sav')).playerPoint;
  const takenRun = JSON.parse((await readSaved(second, bestRunFile)).split('\n')[0]).score;
  check(taken === 500 && takenRun === 500, `the second tab takes the higher best score and best run as its own (${taken}, run ${takenRun})`);

  // The first tab, still open since before the settings were saved, saves a higher best.
  const playerData = await idOf(first, 'PlayerData');
  await ask(first, { cmd: 'call', id: playerData, component: 'PlayerData', method: 'StorePoint', args: [700] });
  await ask(first, { cmd: 'call', id: playerData, component: 'PlayerData', method: 'Save' });
  await waitFor(first, 'the new best stored', async () => (await storedPoint(first)) === 700, 10000).catch(() => null);
  const settings = await storedFile(first, '/save/settings.json');
  check(settings !== null && JSON.parse(settings).musicVolume === 0.25 && (await storedPoint(first)) === 700,
    `a tab's save leaves the settings another tab saved (${settings})`);
  // The day's best follows the same rule, in its own files: both tabs start again without one.
  await reloadGame(first);
  await reloadGame(second);
  await endRunAt(first, 80, 'Daily');
  const { day } = JSON.parse(await waitFor(first, 'the day\'s best', () => readSaved(first, '/save/DailyBest.json'), 10000));
  await keepRun(first, '/save/DailyRun.jsonl', { day, score: 80 });
  await waitFor(first, 'the day\'s best stored', async () => (await storedDailyScores(first)).run === 80, 10000).catch(() => null);
  await endRunAt(second, 40, 'Daily');
  await keepRun(second, '/save/DailyRun.jsonl', { day, score: 40 });
  await sleep(1500);
  const daily = await storedDailyScores(second);
  check(daily.best === 80 && daily.run === 80, `the day's higher best and its run stay too (${daily.best}, run ${daily.run})`);
  await reloadGame(second);
  await waitFor(second, 'the start window', async () => (await find(second, { name: 'StartWnd' })).length > 0);
  await tapObject(second, 'Start');
  await waitFor(second, 'endless mode', async () => (await ask(second, { cmd: 'state' })).scene === 'Level_Infinite');
  await sleep(300);
  const best = (await ask(second, { cmd: 'get', id: await idOf(second, 'EndlessScore'), component: 'EndlessScore' })).fields.highPoint;
  check(best === 700, `reloaded, the second tab shows the best of both (${best})`);
  await context.close();
}

// A phone's first visit: a slow connection, nothing cached.
async function checkThrottledFirstVisit(browser) {
  const context = await browser.createBrowserContext();
  const network = { latency: 150, bytesPerSecond: 1.6e6 / 8 };
  const visit = await openGame(context, base() + '/', { network });
  figures.throttled = visit;
  await waitFor(visit.page, 'the start window', async () => (await find(visit.page, { name: 'StartWnd' })).length > 0);
  await shoot(visit.page, 'throttled-start.png');
  check(visit.firstFrameMs < 20000, `at 1.6 Mbit/s and 150 ms the start window shows within 20 s (${visit.firstFrameMs} ms, ` +
    `${(visit.firstFrameBytes / 1e6).toFixed(2)} MB)`);
  await context.close();
}

// A phone-class processor: Chromium at a quarter of this machine's speed.
async function checkSlowProcessor(browser) {
  const context = await browser.createBrowserContext();
  let { page, firstFrameMs } = await openGame(context, base() + '/', { cpu: 4 });
  figures.firstFrameSlowMs = firstFrameMs;
  await tapObject(page, 'Start');
  await waitFor(page, 'endless mode', async () => (await ask(page, { cmd: 'state' })).scene === 'Level_Infinite');
  await measureLateGame(page, 'Slow');
  await page.close();
  ({ page } = await openGame(context, base() + '/', { cpu: 4 }));
  await waitFor(page, 'the start window', async () => (await find(page, { name: 'StartWnd' })).length > 0);
  await playOpeningClip(page, 'Slow');
  await context.close();
}

let baseAddress = '';
const base = () => baseAddress;

function printFigures() {
  const mb = (bytes) => (bytes / 1e6).toFixed(2);
  console.log('');
  console.log('figures:');
  if (figures.first) {
    console.log(`  first frame: ${mb(figures.first.firstFrameBytes)} MB over the wire (brotli), ` +
      `${figures.first.firstFrameMs} ms after navigation (headless Chromium, localhost)`);
    console.log(`  encodings: ${Object.entries(figures.first.counter.encodings).map(([n, e]) => `${n} ${e}`).join(', ')}`);
  }
  if (figures.throttled) {
    console.log(`  first frame at 1.6 Mbit/s, 150 ms: ${figures.throttled.firstFrameMs} ms (${mb(figures.throttled.firstFrameBytes)} MB)`);
  }
  if (figures.firstFrameSlowMs) console.log(`  first frame at 4x CPU throttling, localhost: ${figures.firstFrameSlowMs} ms`);
  const lines = [['lateGame', 'the game\'s own work'], ['lateGameDrawn', 'with drawing (WebGL on SwiftShader)'],
    ['lateGameSlow', 'the game\'s own work, 4x CPU throttling'], ['lateGameDrawnSlow', 'with drawing, 4x CPU throttling']];
  for (const [key, what] of lines) {
    const late = figures[key];
    if (!late || !late.frames) continue;
    console.log(`  late-game frame cost in the page, ${what}: median ${late.median_ms.toFixed(2)} ms, ` +
      `p99 ${late.p99_ms.toFixed(2)} ms over ${late.frames} frames, ${late.objects} obstacles out ` +
      `(${((late.median_ms / budgetMs) * 100).toFixed(0)} % of the ${budgetMs.toFixed(2)} ms budget at 144 Hz)`);
  }
  for (const [key, what] of [['clip', 'localhost'], ['clipSlow', '4x CPU throttling']]) {
    const clip = figures[key];
    if (clip && clip.frames) {
      console.log(`  opening clip's frame cost, ${what}: median ${clip.median_ms.toFixed(2)} ms, p99 ${clip.p99_ms.toFixed(2)} ms ` +
        `over ${clip.frames} frames`);
    }
  }
}

async function main() {
  fs.mkdirSync(screens, { recursive: true });
  const { site } = makeSite();
  baseAddress = await startServer(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'upshot-web-test-'));
  const flags = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  let browser = null;
  try {
    browser = await puppeteer.launch({ executablePath: chromium, headless: 'shell', userDataDir: profile, args: flags });
    const first = await openGame(browser, base() + '/');
    figures.first = first;
    let { page } = first;
    check(first.firstFrameBytes < 4e6, `the first frame needs under 4 MB over the wire (${(first.firstFrameBytes / 1e6).toFixed(2)} MB)`);
    check(first.counter.encodings[readFiles(site).wasm.url] === 'br', 'the game\'s code comes precompressed with Brotli');
    await playEndless(page);
    await endRunWithBest(page, 37);
    await reloadGame(page);
    await checkBestKept(page, 37);
    await checkRunsAcrossBuilds(browser, base());
    await checkRunsReachTheBoard(browser, site);
    await checkTwoTabs(browser);
    if (!short) {
      await reloadGame(page);
      await waitFor(page, 'the start window', async () => (await find(page, { name: 'StartWnd' })).length > 0);
      await checkFullscreenSwitch(page);
      await tapObject(page, 'Start');
      await waitFor(page, 'endless mode', async () => (await ask(page, { cmd: 'state' })).scene === 'Level_Infinite');
      await checkDroppedAims(page, first.counter.client);
      await hideTheTab(page);
      await checkSideways(page);
      await page.close();

      await checkOffline(browser, site);
      await checkUpdate(browser, site);
      await checkStorageFallbacks(browser);
      await checkThrottledFirstVisit(browser);

      ({ page } = await openGame(browser, base() + '/'));
      await tapObject(page, 'Start');
      await waitFor(page, 'endless mode', async () => (await ask(page, { cmd: 'state' })).scene === 'Level_Infinite');
      await measureLateGame(page);
      await page.close();

      ({ page } = await openGame(browser, base() + '/'));
      await waitFor(page, 'the start window', async () => (await find(page, { name: 'StartWnd' })).length > 0);
      await playOpeningClip(page);
      await page.close();

      await checkSlowProcessor(browser);
      await checkBestRunReplay(browser, base());
      await checkBrokenPackages(browser, base());
    }
  } catch (error) {
    failures.push(error.message);
    console.log('FAIL ' + error.message);
  } finally {
    if (browser) await browser.close();
    stopServer();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(site, { recursive: true, force: true });
  }

  printFigures();
  const passed = failures.length === 0;
  console.log(passed ? 'web-test: passed' : `web-test: ${failures.length} failure(s):\n  ` + failures.join('\n  '));
  process.exit(passed ? 0 : 1);
}

main();
