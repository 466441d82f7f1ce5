// Pages of another origin on the same host (another port, so the browser still
// sends the SameSite=Strict cookie) try to change the installer's state for a
// logged-in administrator: a form that posts new preferences, and links to
// clear and cancel. The installer refuses them and nothing changes; its own
// forms keep working, also under another name of the host.
//   BASE_URL, PASSWORD, ATTACKER_CERT (PEM key and certificate for the
//   attacker's HTTPS server) from the environment.
import fs from 'node:fs';
import https from 'node:https';
import { check, finish, launchBrowser, openPage } from './browser.mjs';

const base = process.env.BASE_URL;
const pem = fs.readFileSync(process.env.ATTACKER_CERT);
const attacks = {
    '/form': `<form id="f" method="post" action="${base}preferences.html">
        <input name="srctype" value="official"><input name="target_path" value="/tmp/stolen">
        </form><script>document.getElementById('f').submit();</script>`,
    '/links': `<a id="clear" href="${base}clear.html">clear</a> <a id="cancel" href="${base}cancel.html">cancel</a>`,
};
const attacker = https.createServer({ key: pem, cert: pem }, (request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html' });
    response.end(`<!DOCTYPE html><html><body>${attacks[request.url] || ''}</body></html>`);
});
await new Promise((resolve) => attacker.listen(0, '127.0.0.1', resolve));
const elsewhere = `https://127.0.0.1:${attacker.address().port}`;

const path = (page) => new URL(page.url()).pathname;
const storageDirectory = async (page) => {
    await page.goto(`${base}preferences.html`);
    return page.inputValue('input[name="target_path"]');
};

const browser = await launchBrowser();
try {
    const { page } = await openPage(browser);
    page.setDefaultTimeout(60000);
    await page.goto(base);
    await page.fill('input[name="password"]', process.env.PASSWORD);
    await Promise.all([page.waitForURL('**/summary.html'), page.click('#submitter')]);
    check(path(page) === '/summary.html', 'the login form works');
    const before = await storageDirectory(page);

    const posted = page.waitForResponse((response) => response.url() === `${base}preferences.html`
                                                      && response.request().method() === 'POST');
    await page.goto(`${elsewhere}/form`);
    const refused = await posted;
    check(refused.status() === 403, `a form posted from another origin is refused (${refused.status()})`);
    await page.goto(`${elsewhere}/links`);
    for (const link of ['clear', 'cancel']) {
        const [answer] = await Promise.all([page.waitForResponse(`${base}${link}.html`), page.click(`#${link}`)]);
        check(answer.status() === 403, `the ${link} link of another origin is refused (${answer.status()})`);
        await page.goBack();
    }
    check(await storageDirectory(page) === before, `the preferences are unchanged (${before})`);

    // The installer's own pages: their form and their links still work.
    page.problems.length = 0;
    await page.fill('input[name="target_path"]', '/tmp/yb-downloads');
    await Promise.all([page.waitForNavigation(), page.click('button[type="submit"]')]);
    check(path(page) !== '/preferences.html' || !(await page.content()).includes('did not come from a page'),
          'the preferences form of the installer is taken');
    check(await storageDirectory(page) === '/tmp/yb-downloads', 'and its value is kept');
    check(page.problems.length === 0, `no refusal or script error on the installer's own pages ${page.problems.join('; ')}`);

    // Another name of the same host: its own login form is taken.
    const other = await openPage(browser);
    const byName = base.replace('127.0.0.1', 'localhost');
    await other.page.goto(byName);
    await other.page.fill('input[name="password"]', process.env.PASSWORD);
    await Promise.all([other.page.waitForURL('**/summary.html'), other.page.click('#submitter')]);
    check(path(other.page) === '/summary.html', `the login form works under ${byName}`);
} finally {
    await browser.close();
    attacker.close();
}
finish();
