// The browser the page tests drive: Debian's chromium (or CHROMIUM=path),
// headless, with a fresh profile, playing sound without a user gesture, and
// the built site served on a free loopback port.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join, resolve } from 'node:path';
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

import { chromium } from '../../web/node_modules/playwright-core/index.mjs';
import { serve } from '../../web/tools/serve.js';

export const repoRoot = resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const siteDir = process.env.TARN_SITE || join(repoRoot, 'build-web');
export const screensDir = join(siteDir, 'screens');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH: install Debian\'s chromium package (or set CHROMIUM to a Chromium binary)');
}

export async function openBrowser() {
  if (!existsSync(join(siteDir, 'index.html'))) throw new Error(`no site in ${siteDir}: run scripts/web --build first`);
  const profile = mkdtempSync(join(tmpdir(), 'tarn-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const server = await serve(siteDir, 0);
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args,
    viewport: { width: 1024, height: 768 },
  });
  const origin = `http://localhost:${server.address().port}`;
  return {
    context: browser,
    origin,
    async close() {
      await browser.close();
      server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A new tab on `path`; errors thrown by the page's scripts are kept.
export async function openPage(session, path = '/', prepare = async () => {}) {
  const page = await session.context.newPage();
  page.pageErrors = [];
  page.on('pageerror', (error) => page.pageErrors.push(error.message));
  await prepare(page);
  await page.goto(session.origin + path);
  return page;
}

export const status = (page) => page.evaluate(() => ({ ...window.tarnPage }));
