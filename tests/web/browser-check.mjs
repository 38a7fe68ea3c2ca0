// The page in headless Chromium at a phone's size with touch: the race loads and a tap starts it, the
// autoplayer wins level 1, a reload keeps the level, and every other mode reaches Play from a tap.
// Screenshots land beside the page's build (build/web-test/). Usage: node browser-check.mjs PAGE_DIR
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const pageDir = path.resolve(process.argv[2] || 'build/web');
const outDir = path.resolve(pageDir, '..', 'web-test');
const require = createRequire(path.join(outDir, 'package.json'));
const puppeteer = require('puppeteer-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = http.createServer((req, res) => {
  const name = path.basename(new URL(req.url, 'http://x').pathname) || 'index.html';
  const file = path.join(pageDir, name);
  if (!fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise(r => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/index.html`;

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
});
let failures = 0;
const fail = (what) => { failures++; console.error(`browser-check: FAIL ${what}`); };
const pass = (what) => console.log(`browser-check: ok   ${what}`);

/// A page whose console lines are kept; `until` waits for a line that matches.
async function open(query) {
  const page = await browser.newPage();
  // A phone's size in CSS pixels; one device pixel per CSS pixel keeps the software rasteriser quick.
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const lines = [];
  page.on('console', m => lines.push(m.text()));
  page.on('pageerror', e => lines.push('pageerror: ' + e.message));
  await page.bringToFront();  // a tab in the background is hidden: the game holds its clock there
  await page.goto(`${base}?${query}`, { waitUntil: 'load' });
  page.lines = lines;
  page.until = async (test, seconds) => {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      const hit = lines.find(l => test(l));
      if (hit) return hit;
      await new Promise(r => setTimeout(r, 100));
    }
    return null;
  };
  return page;
}
const isState = (s) => (l) => l.includes('"event":"state"') && l.includes(`"value":"${s}"`);

// The race: it loads, a tap starts it; the first frame's time.
let page = await open('mode=race&level=1');
const first = await page.until(l => l.startsWith('tamblo: first frame after'), 30);
if (!first) fail('the race page shows no first frame'); else pass(first.replace('tamblo: ', 'race: '));
const modesLine = await page.until(l => l.includes('"event":"modes"'), 5);
const modes = modesLine ? JSON.parse(modesLine).playable : [];
await page.until(isState('WaitPlay'), 10);
await new Promise(r => setTimeout(r, 600));  // the loading cover fades away
await page.touchscreen.tap(195, 600);
if (await page.until(isState('Play'), 10)) pass('race: a tap starts play'); else fail('race: a tap did not start play');
await page.screenshot({ path: path.join(outDir, 'race.png') });
await page.close();

// The autoplayer wins level 1 in the browser; a reload keeps the level it reached.
page = await open('mode=race&level=1&autoplay=1');
if (await page.until(isState('WinPass'), 240)) pass('race: the autoplayer reaches WinPass on level 1');
else fail('race: no WinPass within 240 s');
await new Promise(r => setTimeout(r, 1500));  // the stored level's sync to IndexedDB
await page.goto(`${base}?mode=race`, { waitUntil: 'load' });
page.lines.length = 0;
const again = await page.until(isState('WaitPlay'), 30);
if (again && again.includes('"level":2')) pass('race: after a reload the stored level is 2');
else fail(`race: after a reload: ${again}`);
await page.close();

// Every other mode starts and reaches Play from a tap.
for (const mode of modes.filter(m => m !== 'race')) {
  page = await open(`mode=${mode}&level=1`);
  if (!(await page.until(isState('WaitPlay'), 30))) { fail(`${mode}: never waits for a tap`); await page.close(); continue; }
  await new Promise(r => setTimeout(r, 600));
  await page.touchscreen.tap(195, 560);
  if (await page.until(isState('Play'), 10)) pass(`${mode}: a tap starts play`); else fail(`${mode}: a tap did not start play`);
  await new Promise(r => setTimeout(r, 1500));
  await page.screenshot({ path: path.join(outDir, `${mode}.png`) });
  const errors = page.lines.filter(l => l.startsWith('pageerror') || l.includes('GL_INVALID'));
  if (errors.length) fail(`${mode}: ${errors[0]}`);
  await page.close();
}

// No WebGL2: the page says so instead of loading the game.
const bare = await browser.newPage();
await bare.evaluateOnNewDocument(() => {
  const get = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) { return kind === 'webgl2' ? null : get.call(this, kind, ...rest); };
});
await bare.goto(base, { waitUntil: 'load' });
const said = await bare.$eval('#status', e => e.textContent);
if (said.includes('WebGL2')) pass('without WebGL2 the page says so'); else fail(`without WebGL2: "${said}"`);

await browser.close();
server.close();
console.log(`browser-check: ${failures === 0 ? 'all passed' : failures + ' failed'}`);
process.exit(failures === 0 ? 0 : 1);
