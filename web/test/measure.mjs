// Measures the browser build in headless Chromium with software WebGL: the
// time from opening the page to the game's first frame, and the frame rate
// and the heap during a bot-played battle of 1-1. Writes a screenshot of the
// menu and of the battle into OUT (default /tmp).
// Usage: GD_WEB_URL=http://127.0.0.1:PORT/ node measure.mjs [OUT]
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

const url = process.env.GD_WEB_URL || 'http://127.0.0.1:8080/';
const out = process.argv[2] || tmpdir();
const profile = mkdtempSync(join(tmpdir(), 'gd-measure-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.GD_CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
  viewport: { width: 1024, height: 768 },
});
const page = context.pages()[0] || (await context.newPage());
const report = () => page.evaluate(() => window.gdReport || null);
async function until(done, seconds) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    const r = await report();
    if (r && done(r)) return r;
    await page.waitForTimeout(20);
  }
  throw new Error('timed out');
}

const opened = Date.now();
await page.goto(url + '?report');
await until((r) => r.screens.length > 0, 60);
console.log(`first frame: ${Date.now() - opened} ms after opening the page`);
await until((r) => r.screen === 'MainMenuScreen', 60);
await page.waitForTimeout(2000);
await page.screenshot({ path: join(out, 'web-menu.png') });

await page.goto(url + '?autopilot&level=1-1&seed=7&report');
await until((r) => r.screen === 'MainGameScreen', 90);
await page.waitForTimeout(15000);  // into the waves
const sample = await page.evaluate(() => new Promise((resolve) => {
  let frames = 0;
  const start = performance.now();
  function tick() {
    frames++;
    if (performance.now() - start < 20000) requestAnimationFrame(tick);
    else resolve({ frames, seconds: (performance.now() - start) / 1000,
                   heapMB: Module.HEAP8 ? Module.HEAP8.length / 1048576 : -1 });
  }
  requestAnimationFrame(tick);
}));
await page.screenshot({ path: join(out, 'web-battle.png') });
console.log(`battle: ${(sample.frames / sample.seconds).toFixed(1)} frames a second over ${sample.seconds.toFixed(0)} s; ` +
            `wasm heap ${sample.heapMB.toFixed(0)} MB`);
const r = await until((r) => r.battles.some((b) => b.result !== 'running'), 240);
const heap = await page.evaluate(() => (Module.HEAP8 ? Module.HEAP8.length / 1048576 : -1));
console.log(`battle ended: ${JSON.stringify(r.battles[0])}; wasm heap ${heap.toFixed(0)} MB`);
await context.close();
rmSync(profile, { recursive: true, force: true });
