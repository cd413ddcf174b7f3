// Plays the browser build in Debian's headless Chromium at a phone's size with touch, as a player
// would: waits for the start window, taps "开始游戏", launches the ball with a drag, checks through
// the page's automation hook that energy dropped and the ball moved, keeps a best score across a
// reload, opens the story and skips the opening clip, hides the tab (the game pauses), plays a
// run by touch that becomes the best run and, after a reload, plays it back with "回放最佳" (the
// same run as recorded, then a fresh session), and checks that a data package that cannot load
// leaves a message on the page. Any console error or
// uncaught exception fails the run. Screenshots go to build/web/screens/; the figures (first-load
// bytes, time to the first frame, late-game frame cost) are printed at the end.
//
//   node web-test.mjs BUILD_WEB_DIR [CHROMIUM]
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const root = path.resolve(process.argv[2] || 'build/web');
const chromium = process.argv[3] || '/usr/bin/chromium-headless-shell';
const screens = path.join(root, 'screens');
const phone = { width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };
const budgetMs = 1000 / 144;

// --- A static server on localhost that compresses as a web server would ----------------------
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json' };
const compressed = new Map();
let bytesSent = 0;

function serve(request, response) {
  const url = new URL(request.url, 'http://localhost');
  // /broken/ is the same page with a data package that is not there.
  const broken = url.pathname.startsWith('/broken/');
  const name = (broken ? url.pathname.slice('/broken'.length) : url.pathname).replace(/^\/$/, '/index.html');
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile() ||
      (broken && name === '/upshot.data')) {
    response.writeHead(404, { 'content-type': 'text/plain' });
    response.end('not found');
    return;
  }
  let body = fs.readFileSync(file);
  const headers = { 'content-type': types[path.extname(file)] || 'application/octet-stream', 'cache-control': 'no-cache' };
  if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
    if (!compressed.has(file)) compressed.set(file, zlib.gzipSync(body, { level: 6 }));
    body = compressed.get(file);
    headers['content-encoding'] = 'gzip';
  }
  headers['content-length'] = body.length;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') return response.end();
  bytesSent += body.length;
  response.end(body);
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

// `where`: the browser, or a context of its own.
async function openGame(where, url) {
  const page = await where.newPage();
  const browser = where.browser ? where.browser() : where;
  await page.emulate({ viewport: phone, userAgent: (await browser.userAgent()).replace('Headless', '') + ' Mobile' });
  page.on('console', (message) => {
    if (message.type() === 'error') failures.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => failures.push(`uncaught exception: ${error.message}`));
  const start = Date.now();
  await page.goto(url);
  await waitFor(page, 'the first frame', () =>
    page.evaluate(() => window.upshot.started && window.upshot.request({ cmd: 'state' }).frame > 0), 60000);
  return { page, firstFrameMs: Date.now() - start };
}

// --- The run ------------------------------------------------------------------------------------
async function playEndless(page) {
  await waitFor(page, 'the start window', async () => (await find(page, { name: 'StartWnd' })).length > 0);
  await shoot(page, 'start.png');
  await tapObject(page, 'Start');
  await waitFor(page, 'endless mode', async () => (await ask(page, { cmd: 'state' })).scene === 'Level_Infinite');
  await sleep(1500);
  await shoot(page, 'endless.png');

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
  check(energyAfter < energyBefore, `a touch launch costs energy (${energyBefore} → ${energyAfter})`);
  check(moved > 1, `the ball moved (${moved.toFixed(2)} units)`);
  await shoot(page, 'launched.png');
}

async function endRunWithBest(page, points) {
  await ask(page, { cmd: 'call', id: await idOf(page, 'EndlessScore'), component: 'EndlessScore', method: 'AddPoint', args: [points] });
  await ask(page, { cmd: 'call', id: await idOf(page, 'EndlessScore'), component: 'EndlessScore', method: 'Dead' });
  await sleep(500);
  await shoot(page, 'game-over.png');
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

async function measureLateGame(page) {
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
    figures[drawn ? 'lateGameDrawn' : 'lateGame'] = costs;
    check(costs.frames > 10, `late-game frames ${drawn ? 'drawn' : 'not drawn'} were measured (${costs.frames} frames, ` +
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

async function playOpeningClip(page) {
  await tapObject(page, 'Story');
  const playing = async () => {
    for (const player of await find(page, { type: 'VideoPlayer' })) {
      if ((await ask(page, { cmd: 'call', id: player.id, component: 'VideoPlayer', method: 'isPlaying' })).result)
        return true;
    }
    return false;
  };
  await waitFor(page, 'the opening clip', playing);
  await sleep(2500);  // into the clip, past its first caption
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
  await page.reload();
  await waitFor(page, 'the first frame after the reload', () =>
    page.evaluate(() => window.upshot.started && window.upshot.request({ cmd: 'state' }).frame > 0), 60000);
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
  await replayBestRun(page, lines);
  await context.close();
}

async function checkBrokenPackage(browser, base) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone });
  await page.goto(base + '/broken/');
  const shown = await waitFor(page, 'the failure message', () =>
    page.evaluate(() => {
      const box = document.getElementById('failure');
      return getComputedStyle(box).display !== 'none' && box.textContent;
    }), 20000);
  await shoot(page, 'broken-package.png');
  check(/加载失败/.test(shown), 'a data package that fails to load leaves a message on the page');
  await page.close();
}

async function main() {
  fs.mkdirSync(screens, { recursive: true });
  const server = http.createServer(serve);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const base = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'upshot-web-test-'));
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: 'shell', userDataDir: profile, args });
  try {
    const first = await openGame(browser, base + '/');
    figures.firstLoadBytes = bytesSent;
    figures.firstFrameMs = first.firstFrameMs;
    let { page } = first;
    await playEndless(page);
    await endRunWithBest(page, 37);
    await page.reload();
    await waitFor(page, 'the first frame after the reload', () =>
      page.evaluate(() => window.upshot.started && window.upshot.request({ cmd: 'state' }).frame > 0), 60000);
    await checkBestKept(page, 37);
    await hideTheTab(page);
    await page.close();

    ({ page } = await openGame(browser, base + '/'));
    await tapObject(page, 'Start');
    await waitFor(page, 'endless mode', async () => (await ask(page, { cmd: 'state' })).scene === 'Level_Infinite');
    await measureLateGame(page);
    await page.close();

    ({ page } = await openGame(browser, base + '/'));
    await waitFor(page, 'the start window', async () => (await find(page, { name: 'StartWnd' })).length > 0);
    await playOpeningClip(page);
    await page.close();

    await checkBestRunReplay(browser, base);

    await checkBrokenPackage(browser, base);
  } catch (error) {
    failures.push(error.message);
    console.log('FAIL ' + error.message);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  console.log('');
  console.log('figures:');
  console.log(`  first load: ${(figures.firstLoadBytes / 1e6).toFixed(2)} MB transferred (gzip), target under 15 MB`);
  console.log(`  first frame: ${figures.firstFrameMs} ms after navigation (headless Chromium, localhost)`);
  for (const [key, what] of [['lateGame', 'the game\'s own work'], ['lateGameDrawn', 'with drawing (WebGL on SwiftShader)']]) {
    const late = figures[key];
    if (!late || !late.frames) continue;
    console.log(`  late-game frame cost in the page, ${what}: median ${late.median_ms.toFixed(2)} ms, ` +
      `p99 ${late.p99_ms.toFixed(2)} ms over ${late.frames} frames, ${late.objects} obstacles out ` +
      `(${((late.median_ms / budgetMs) * 100).toFixed(0)} % of the ${budgetMs.toFixed(2)} ms budget at 144 Hz)`);
  }
  check(figures.firstLoadBytes < 15e6, 'the first load is under 15 MB compressed');
  const passed = failures.length === 0;
  console.log(passed ? 'web-test: passed' : `web-test: ${failures.length} failure(s):\n  ` + failures.join('\n  '));
  process.exit(passed ? 0 : 1);
}

main();
