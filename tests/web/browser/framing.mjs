// A page of another origin on the same host (another port, so the browser
// still sends the session cookie) puts the preferences page of a logged-in
// administrator into a frame of its own, to have a click on its Save button
// taken for the administrator's: the browser shows nothing of the page there.
//   BASE_URL, TOKEN from the environment.
import http from 'node:http';
import { check, finish, launchBrowser, openPage } from './browser.mjs';

const base = process.env.BASE_URL;
const attacker = http.createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html' });
    response.end(`<!DOCTYPE html><html><body>
        <iframe id="victim" src="${base}preferences.html" width="900" height="700"></iframe>
        </body></html>`);
});
await new Promise((resolve) => attacker.listen(0, '127.0.0.1', resolve));

const browser = await launchBrowser();
try {
    const { page } = await openPage(browser);
    page.setDefaultTimeout(60000);
    await page.goto(`${base}?secret=${process.env.TOKEN}`);
    await page.goto(`${base}preferences.html`);
    check(await page.isVisible('input[name="target_path"]'), 'the administrator sees the preferences form');

    const framed = page.waitForResponse(`${base}preferences.html`);
    await page.goto(`http://127.0.0.1:${attacker.address().port}/`, { waitUntil: 'load' });
    const answer = await framed;
    check(answer.status() === 200, `the framed page was asked for with the session (${answer.status()})`);
    const frame = page.frames().find((f) => f !== page.mainFrame());
    const form = frame ? await frame.$('input[name="target_path"]').catch(() => null) : null;
    check(form === null, `the frame shows nothing of the page (${frame ? frame.url() : 'no frame'})`);
} finally {
    await browser.close();
    attacker.close();
}
finish();
